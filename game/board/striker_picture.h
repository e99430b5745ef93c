#pragma once
// The striker picture for a striker index, by the index rule: an index that is not a valid entry of the striker
// catalogue picks picture 0.
#include <string>

namespace game {

std::string StrikerPicture(int strikerIndex);

}  // namespace game
