#pragma once
// Marks a panel that asks for the whole screen while it shows (a question, an offer, the daily
// calendar, a pause panel): whatever floats over the interface, such as an ad banner, gives way
// to it for as long as it is active.
#include "platform/engine/Component.h"

class UiModal : public Component {};
