#pragma once
// A loaded scene: a name and the objects its builder made (and those made while it was the
// active scene). Scenes are built by functions registered under their exact name.
#include <string>

class Scene {
 public:
  Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }  // unique per load, so two loads of one name differ
  bool isLoaded() const { return loaded_; }

 private:
  friend class World;
  std::string name_;   // the name it was registered under
  int handle_;         // which load this is
  bool loaded_ = true; // false once unloaded (objects may still point at it until freed)
};
