#pragma once

namespace Engine {
class World;
}

namespace Content {

// Installs the build into a fresh world: the scene table (0 start-up, 1 main, then the levels),
// object templates and the art and sound libraries.
void InstallBuild(Engine::World& world);

// Loads the build's own machine settings (content/settings.json: the ad service identifiers and
// the like), before the player's settings file and the command line override them.
void LoadBuildSettings();

}  // namespace Content
