#pragma once
// A renderer that draws nothing: texture sizes are kept (layout and uvs depend on them) and the calls counted, so
// tests can check batching.
#include <unordered_map>

#include "engine/render/RenderBackend.h"

namespace engine {

class HeadlessRenderBackend : public RenderBackend {
public:
    explicit HeadlessRenderBackend(int width = 1280, int height = 720) : width_(width), height_(height) {}

    TextureId CreateTexture(const Bitmap& img) override;
    void DestroyTexture(TextureId id) override { sizes_.erase(id); }
    void TextureSize(TextureId id, int& w, int& h) const override;
    void OutputSize(int& w, int& h) const override { w = width_, h = height_; }
    void BeginFrame(Color) override { drawCalls_ = triangles_ = 0; }
    void DrawTriangles(TextureId, const Vertex*, int, const int*, int ni) override {
        ++drawCalls_;
        triangles_ += ni / 3;
    }
    void SetClip(const Rect*) override {}
    void Present() override {}
    bool ReadPixels(Bitmap&) override { return false; }
    bool drawsPixels() const override { return false; }

    void SetOutputSize(int w, int h) { width_ = w, height_ = h; }
    std::size_t textureCount() const { return sizes_.size(); }
    int drawCalls() const { return drawCalls_; }  // since the last BeginFrame
    int triangles() const { return triangles_; }

private:
    struct Size {
        int w, h;
    };
    std::unordered_map<TextureId, Size> sizes_;
    TextureId next_ = 1;
    int width_, height_;
    int drawCalls_ = 0, triangles_ = 0;
};

}  // namespace engine
