#pragma once
// Makes the SDK stand-ins hand their main-thread answers to the main-thread queue, as the SDKs
// they stand for answer in a later frame. Called once by the shell's start-up (and test fixtures).

namespace services {

void AnswerThroughMainThreadQueue();

}  // namespace services
