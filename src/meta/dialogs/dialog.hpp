#pragma once
// A story dialogue as authored in config/dialogs.json: speeches in order, each a character with a
// mood on one side of the screen and the text key of its bubble.

#include <string>
#include <vector>

namespace quorbel::qarn::mg {

struct Speech {
    std::string character;  // cast id, "" for an empty side
    std::string mood = "happy";
    bool right = false;
    std::string Text;  // text key
};

struct Dialog {
    std::string name;
    std::vector<Speech> speeches;
};

}  // namespace quorbel::qarn::mg
