#pragma once
// The drawing programs as they were before their cost was cut, so that the draw benchmarks time the shipped
// programs and these on the same frames of one run. Programs that have not changed since are the shipped ones.

#include "engine/render/shader_sources.h"

engine::render::ProgramSources BaselinePrograms();
