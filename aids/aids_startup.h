#pragma once

namespace aids {

// Installs what the player aids implement behind the framework's interfaces: the strategy guide's
// engine. The game's system options call it in their third start-up phase, once the framework
// and the mini-games have started, before the game's guide starts. Main thread only.
void StartUp();

}  // namespace aids
