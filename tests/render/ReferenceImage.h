#pragma once
// Compares a drawn frame with its committed reference picture
// (tests/render/reference/<name>) within a small tolerance; on a difference
// the drawn frame is written beside the build for a look. With
// ORCHARDPOP_UPDATE_REFERENCES=1 the reference is written instead (and the
// test reports itself skipped).
#include <string>

#include "engine/render/FrameImage.h"

std::string referencePath(const std::string& name);
void expectMatchesReference(const engine::FrameImage& actual, const std::string& name);
// The reference picture itself (empty, with a log line, when missing).
engine::FrameImage readReference(const std::string& name);

// Software GL on another CPU may round a little differently; anything
// beyond a few levels on a few pixels is a real change in the picture.
constexpr int kReferenceTolerance = 6;
constexpr double kReferenceMaxFractionOver = 0.002;
