#include "board/view/interaction.hpp"

namespace quorbel::qarn {

void Interaction::onCreate() {
    // PENDING
}

}  // namespace quorbel::qarn
