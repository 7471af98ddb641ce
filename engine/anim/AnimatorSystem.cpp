#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

namespace Engine {

void AnimatorSystem::Register(Animator* animator) { animators.push_back(animator); }
void AnimatorSystem::Unregister(Animator* animator) { std::erase(animators, animator); }
void AnimatorSystem::Update(float, float) {}
void AnimatorSystem::Clear() { animators.clear(); }

}  // namespace Engine
