#pragma once
// The panel's chip field and its button: the typed line changes coins and artifacts, taps a
// prop, fills the pocket or drops a chip (see ChipFieldRequest). An unknown chip type or a
// line that parses as nothing changes nothing.

#include "devtools/panel/chip_field_request.hpp"
#include "devtools/panel/mock_control.hpp"

namespace eng {
class TextField;
}

namespace quorbel::qarn::devtools {

class CreateChipControl : public MockControl {
public:
    const std::string& inputText() const;
    /// Sends what the line asks for; false when it asks for nothing the game knows.
    static bool send(const ChipFieldRequest& request);

    void load(const eng::Props& props) override;

protected:
    void onTap() override { send(ChipFieldRequest::parse(inputText())); }

private:
    eng::Handle<eng::TextField> inputField_;
};

/// The task bar's jump to its first cell, with the typed text carried along.
class JumpToSE : public MockControl {
public:
    void load(const eng::Props& props) override;

protected:
    void onTap() override;

private:
    eng::Handle<eng::TextField> inputField_;
};

/// The typed chip's producers, up to three deep, written to the log one line each: which
/// generator gives a chip, and which gives that generator.
class WhereToFind : public MockControl {
public:
    void load(const eng::Props& props) override;
    const std::string& inputText() const;

protected:
    void onTap() override;

private:
    eng::Handle<eng::TextField> inputField_;
};

}  // namespace quorbel::qarn::devtools
