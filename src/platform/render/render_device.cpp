#include "platform/render/render_device.h"

#include <SDL.h>

#include <atomic>

namespace tw {

namespace {
std::atomic<std::uint64_t> gNextDeviceId{1};

class NullTexture final : public Texture {
 public:
  NullTexture(int w, int h) : Texture(w, h) {}
};
}  // namespace

std::uint8_t ToByte(float c) {
  if (!(c > 0)) return 0;
  if (c >= 1) return 255;
  // lround of a positive float below 255, without the library call: in double the half
  // is added exactly, so halves round up and nothing just below one is pushed over it.
  return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(c * 255.0f) + 0.5));
}

RenderDevice::RenderDevice() : id_(gNextDeviceId++) {}

std::shared_ptr<Texture> NullRenderDevice::CreateTexture(int width, int height, const std::uint32_t*) {
  return std::make_shared<NullTexture>(width, height);
}

std::shared_ptr<Texture> NullRenderDevice::CreateTextureFromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  return std::make_shared<NullTexture>(surface->w, surface->h);
}

}  // namespace tw
