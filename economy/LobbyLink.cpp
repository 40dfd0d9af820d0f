/*
 * Defines the two lobby hooks, empty until a lobby fills them.
 */
#include "economy/LobbyLink.h"

std::function<void(int)> LobbyLink::pigBought;
std::function<void()> LobbyLink::hideXinshou;
