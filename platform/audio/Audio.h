#pragma once
// The one header the game includes for sound: sources, the listener, clips, the effect bank
// and the system that owns the mixer.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
