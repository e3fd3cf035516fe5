#pragma once
#include "engine/core/Component.h"

// Marks one page of the season strip.
class SeasonGame : public engine::Component {
  ENGINE_COMPONENT(SeasonGame)
};
