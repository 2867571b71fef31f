#include "platform/render/gl/ui_renderer.h"

namespace kz {

UiRenderer::UiRenderer() = default;
UiRenderer::~UiRenderer() = default;

bool UiRenderer::init(const std::filesystem::path&, std::string&) {
    return true;
}

void UiRenderer::draw(World&, int, int) {
    drawCalls_ = 0;
}

void UiRenderer::drawAdvert(const SimulatedAds::Showing&, int, int) {}

}  // namespace kz
