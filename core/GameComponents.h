#pragma once

// Registers every game class that the templates under Prefabs/ name with the engine's component
// registry: the classes that exist as themselves, and a StandInComponent for each of the others.
// Call once at start, before the first template is made; calling again changes nothing.
void RegisterGameComponents();
