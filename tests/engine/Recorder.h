/*
 * Each overridden callback passes its own name to Note, which appends it to the caller's journal;
 * recorders that share a journal show the order of calls across objects.
 */
#pragma once
// A behaviour that writes each engine call it receives into a shared journal.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace enginetest {

class Recorder : public engine::Behaviour {
 public:
  // The journal is not owned and must outlive the recorder, since OnDestroy writes to it too.
  Recorder(std::vector<std::string>* journal, std::string tag)
      : journal_(journal), tag_(std::move(tag)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  // Tag "child" gives "child.Update"; an empty tag gives "Update".
  void Note(const std::string& call) {
    journal_->push_back(tag_.empty() ? call : tag_ + "." + call);
  }

 private:
  std::vector<std::string>* journal_;
  std::string tag_;
};

}  // namespace enginetest
