/*
 * Keeps no flag of its own: showing, hiding and asking all go through the game object's own active
 * switch.
 */
#include "game/workshop/WorkshopObject.h"

#include "engine/core/GameObject.h"

bool WorkshopObject::IsOn() const { return gameObject()->activeSelf(); }

void WorkshopObject::Show() { gameObject()->SetActive(true); }

void WorkshopObject::Hide() { gameObject()->SetActive(false); }
