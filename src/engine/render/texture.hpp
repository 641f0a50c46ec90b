#pragma once
// A picture the renderer can draw: pixels uploaded once, drawn many times. Made only by the
// renderer or the asset loader; shared by every sprite cut from it.

#include <memory>

namespace eng {

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    /// Every pixel opaque: drawn unfaded, it hides what lies under it.
    bool opaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

protected:
    Texture(int w, int h) : width_(w), height_(h) {}

private:
    int width_, height_;
    bool opaque_ = false;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace eng
