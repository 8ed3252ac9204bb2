#pragma once
// The interface's pictures, drawn by our own code into one texture: coins, diamonds, locks,
// arrows, the pause and sound buttons and the like. An image shows one of these as its sprite.
enum class UiIcon {
  None,  // a plain (optionally rounded) rectangle of the image's colour
  Circle, Ring, Plus, Cross, Check, Lock, Star, Coin, Diamond, Heart, ArrowLeft, ArrowRight,
  Pause, Play, Home, Restart, Gear, Speaker, SpeakerOff, Crosshair, Grenade, Video,
  Count
};
