#include "platform/local/stand_in_text.hpp"

#include "engine/locale/localisation.hpp"

namespace quorbel::qarn::platform {

std::string standInText(std::string_view key, std::string_view english) {
    return eng::localisation().find(key).value_or(std::string(english));
}

}  // namespace quorbel::qarn::platform
