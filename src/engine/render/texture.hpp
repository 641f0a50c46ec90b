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

protected:
    Texture(int w, int h) : width_(w), height_(h) {}

private:
    int width_, height_;
};

using TextureRef = std::shared_ptr<Texture>;

}  // namespace eng
