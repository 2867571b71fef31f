/*
 * Draws the world's root canvases, and over them a simulated advert, as batched quads. draw sorts
 * the canvases, then walks each one's objects depth first, handing placement, alpha and clip down;
 * images and labels become quads through the painter, and flushing the batch sends them out. What
 * is added later covers what came before, so the sorting and the walk decide what is on top. init
 * has to succeed before anything is drawn, and drawAdvert adds to the draw call count that draw
 * resets, so it comes second in a frame.
 */
#include "platform/render/gl/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <epoxy/gl.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/gl/advert_layout.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/image_fill.h"
#include "platform/render/gl/label_layouts.h"
#include "platform/render/gl/mip_chain.h"
#include "platform/render/gl/quad_batch.h"
#include "platform/render/gl/sprite_atlas.h"
#include "platform/render/gl/ui_painter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_graphic.h"

namespace kz {

namespace {

// Mipmap levels of the atlas: deeper ones would blend neighbouring glyphs
// across the distance field's margin.
constexpr int kAtlasLevels = 2;
// More tiles than this stretch the sprite instead.
constexpr float kMaxTiles = 1024.0f;

int depthOf(const Transform* t) {
    int depth = 0;
    for (; t->parent(); t = t->parent()) ++depth;
    return depth;
}

// Whether `a` comes before `b` depth first (a parent before its children).
bool hierarchyBefore(const Transform* a, const Transform* b, const World& world) {
    // Both are first brought to the same depth; meeting the other on the way up means that one is
    // the ancestor, and it comes first.
    int da = depthOf(a), db = depthOf(b);
    for (; da > db; --da) {
        a = a->parent();
        if (a == b) return false;
    }
    for (; db > da; --db) {
        b = b->parent();
        if (b == a) return true;
    }
    if (a == b) return false;
    while (a->parent() != b->parent()) a = a->parent(), b = b->parent();
    // Now they are siblings, or two roots, which have no parent and go by the world's own list.
    if (a->parent()) return a->siblingIndex() < b->siblingIndex();
    const auto& roots = world.rootTransforms();
    return std::find(roots.begin(), roots.end(), a) < std::find(roots.begin(), roots.end(), b);
}

Rect normalized(Rect r) {
    // A mirroring scale can give negative sizes: x = 10 with width -4 becomes x = 6 with width 4.
    if (r.width < 0.0f) r.x += r.width, r.width = -r.width;
    if (r.height < 0.0f) r.y += r.height, r.height = -r.height;
    return r;
}

// The four copies an outline draws, each shifted by its distance one way.
std::array<Vector2, 4> outlineOffsets(const Outline& outline, Vector2 scale) {
    const Vector2 d = Vector2::Scale(outline.effectDistance, scale);
    return {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)};
}

Color outlineColor(const Outline& outline, float graphicAlpha, float groupAlpha) {
    // graphicAlpha already holds the groups' alpha, so one or the other is applied, not both.
    Color c = outline.effectColor;
    c.a *= outline.useGraphicAlpha ? graphicAlpha : groupAlpha;
    return c;
}

Rect inset(const Rect& r, float by) {
    return Rect(r.x + by, r.y + by, r.width - 2.0f * by, r.height - 2.0f * by);
}

}  // namespace

// What the renderer keeps between frames. painter holds a pointer to atlas, so atlas is declared
// before it and must stay in place; init fills it where it stands. Destruction deletes the atlas
// texture, so the GL context must still be current then.
struct UiRenderer::Impl {
    FontAtlas atlas;
    GLuint atlasTexture = 0;
    QuadBatch batch;
    UiPainter painter{atlas};
    SpriteAtlas sprites;
    LabelLayouts labels;
    std::vector<const Canvas*> canvases;
    // Text the renderer writes itself (the advert), laid out each frame.
    StyledText scratchStyled;
    TextLayout scratchLayout;
    float advertLength = 0.0f;  // The longest countdown seen of the advert showing
    float lastSecondsLeft = 0.0f;

    ~Impl() {
        if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    }

    bool init(FontAtlasLoad& fonts, std::string& error) {
        // Fonts come first, so a failure here leaves no texture behind.
        if (!fonts.take(atlas, error)) return false;
        glGenTextures(1, &atlasTexture);
        glBindTexture(GL_TEXTURE_2D, atlasTexture);
        uploadMipChain(GL_R8, GL_RED, 1, FontAtlas::kWidth, FontAtlas::kHeight, atlas.pixels().data(),
                       kAtlasLevels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return batch.init(atlasTexture, error);
    }

    // The world's root canvases in drawing order, bottom first.
    void sortCanvases(World& world) {
        // Rebuilt for each draw, so the raw pointers need only last that long. Without an event
        // system the list stays empty and no canvas is drawn.
        canvases.clear();
        const EventSystem* events = world.findService<EventSystem>();
        if (!events) return;
        for (const Ref<Canvas>& ref : events->canvases())
            if (const Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
        std::sort(canvases.begin(), canvases.end(), [&](const Canvas* a, const Canvas* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            // Equal orders fall back on the hierarchy, which makes the result definite although
            // std::sort isn't stable.
            return hierarchyBefore(&a->gameObject().transform(), &b->gameObject().transform(), world);
        });
    }

    // Depth first in hierarchy order, which is drawing order. `placement` is
    // the parent's (a root canvas gives its own), `alpha` that of the groups
    // above, `clip` that of the masks above (null: none).
    void visit(const GameObject& object, const RectPlacement& placement, float alpha, bool root,
               const Rect* clip) {
        const RectTransform* rt = nullptr;
        const Outline* outline = nullptr;
        float groupAlpha = 1.0f;
        bool ignoreParents = false;
        bool masked = false;
        // Whatever affects the whole object is gathered before anything is drawn, so it doesn't
        // matter whether a group, mask or outline comes before or after the graphic. Of several
        // enabled outlines the last wins; the alphas of several groups multiply.
        for (const auto& c : object.components()) {
            const Component* component = c.get();
            if (const auto* r = dynamic_cast<const RectTransform*>(component)) {
                rt = r;
            } else if (const auto* group = dynamic_cast<const CanvasGroup*>(component)) {
                if (!group->enabled()) continue;
                groupAlpha *= group->alpha();
                ignoreParents = ignoreParents || group->ignoreParentGroups;
            } else if (const auto* o = dynamic_cast<const Outline*>(component)) {
                if (o->enabled()) outline = o;
            } else if (const auto* mask = dynamic_cast<const RectMask*>(component)) {
                masked = masked || mask->enabled();
            } else if (const auto* canvas = dynamic_cast<const Canvas*>(component)) {
                // A disabled canvas inside this one hides its part.
                if (!root && !canvas->enabled()) return;
            }
        }
        // With 0.5 from above and a group of 0.8 this gives 0.4, or 0.8 when the group ignores its
        // parents.
        alpha = ignoreParents ? groupAlpha : alpha * groupAlpha;
        const Vector3 s = object.transform().localScale();
        // An object without a RectTransform hands its parent's placement on to its children.
        const RectPlacement own = root || !rt ? placement : rt->placeIn(placement, {s.x, s.y});
        // The mask's own rectangle with those above, as the pointer sees it.
        const Rect* parentClip = clip;
        Rect ownClip;
        if (masked) {
            RectMask::clipRectFor(object, ownClip);
            // Leaves before the batch's clip is touched, so there is nothing to restore.
            if (ownClip.width == 0.0f || ownClip.height == 0.0f) return;  // nothing of it shows
            // ownClip lives in this call's frame; the children's visits end before it does, and
            // the parent's clip is put back below.
            clip = &ownClip;
            batch.clip(clip);
        }
        // An object's graphics go in before its children, which therefore cover them.
        for (const auto& c : object.components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(c.get());
            if (!graphic || !graphic->enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic))
                drawImage(*image, own, alpha, outline);
            else if (const auto* label = dynamic_cast<const TextGraphic*>(graphic))
                drawLabel(*label, own, alpha, outline);
        }
        // activeSelf is enough, since the walk never enters an inactive parent.
        for (const Transform* child : object.transform().children())
            if (child->gameObject().activeSelf()) visit(child->gameObject(), own, alpha, false, clip);
        if (masked) batch.clip(parentClip);
    }

    void drawImage(const Image& image, const RectPlacement& placement, float alpha, const Outline* outline) {
        Rect r = normalized(placement.screenRect());
        if (r.width <= 0.0f || r.height <= 0.0f) return;
        Color color = image.color * image.tint();
        color.a *= alpha;
        const Color edge = outline ? outlineColor(*outline, color.a, alpha) : Color::clear();
        // A clear image may still have a visible outline, when the outline doesn't follow the
        // graphic's alpha.
        if (color.a <= 0.0f && edge.a <= 0.0f) return;

        // Without a sprite, or when its entry has no texture, picture stays 0 and the image is a
        // plain coloured rectangle.
        GLuint picture = 0;
        Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
        Vector2 tile;  // A tiled sprite's size on screen
        if (!image.sprite.empty()) {
            const SpriteAtlas::Entry& sprite = sprites.get(image.sprite);
            if (sprite.texture) {
                picture = sprite.texture;
                uv = sprite.uv;
                if (image.preserveAspect && image.type != ImageType::Tiled) {
                    // The rectangle shrinks in one direction and stays centred: a square sprite in
                    // 200 by 100 becomes 100 by 100, moved 50 to the right.
                    const float aspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
                    const Vector2 centre = r.center();
                    if (r.width / r.height > aspect)
                        r.width = r.height * aspect;
                    else
                        r.height = r.width / aspect;
                    r.x = centre.x - 0.5f * r.width, r.y = centre.y - 0.5f * r.height;
                }
                // Tiles are the sprite's size in pixels, in canvas units.
                if (image.type == ImageType::Tiled)
                    tile = Vector2(static_cast<float>(sprite.width) * std::abs(placement.scale.x),
                                   static_cast<float>(sprite.height) * std::abs(placement.scale.y));
            }
        }
        // Splits one rectangle into up to three quads by the fill, then adds the outline's four
        // shifted copies before the image so that it covers them. Types other than Filled count as
        // completely filled.
        const auto draw = [&](const Rect& part, const Rect& partUv) {
            std::array<FillQuad, 3> quads;
            const float amount = image.type == ImageType::Filled ? image.fillAmount() : 1.0f;
            const int count =
                fillQuads(part, partUv, image.fillMethod, image.fillOrigin, image.fillClockwise, amount, quads);
            if (outline && edge.a > 0.0f)
                for (Vector2 offset : outlineOffsets(*outline, placement.scale))
                    for (int i = 0; i < count; ++i) painter.quad(batch, quads[i], edge, offset, picture);
            for (int i = 0; i < count; ++i) painter.quad(batch, quads[i], color, {}, picture);
        };
        // A zero tile means not tiled, and testing it first keeps the divisions from dividing by
        // zero. A rectangle of 100 by 50 with tiles of 32 needs 4 * 2 = 8.
        if (tile.x > 0.0f && tile.y > 0.0f && std::ceil(r.width / tile.x) * std::ceil(r.height / tile.y) <= kMaxTiles) {
            // Whole tiles from the lower left, the last ones in each row and column cut short.
            for (float y = r.y; y < r.y + r.height; y += tile.y)
                for (float x = r.x; x < r.x + r.width; x += tile.x) {
                    const float w = std::min(tile.x, r.x + r.width - x), h = std::min(tile.y, r.y + r.height - y);
                    // A cut tile shows the matching share of the sprite: in that rectangle the
                    // last column is 4 wide and takes 4 / 32 of the uv width.
                    draw(Rect(x, y, w, h), Rect(uv.x, uv.y, uv.width * w / tile.x, uv.height * h / tile.y));
                }
        } else {
            draw(r, uv);
        }
    }

    void drawLabel(const TextGraphic& label, const RectPlacement& placement, float alpha, const Outline* outline) {
        Rect box = normalized(placement.screenRect());
        // A negative scale doesn't mirror text; just its size counts.
        const Vector2 scale(std::abs(placement.scale.x), std::abs(placement.scale.y));
        if (const auto* rich = dynamic_cast<const RichText*>(&label)) {
            const Vector4& m = rich->margin;  // Left, top, right, bottom
            // y runs up, so the bottom margin moves the origin while the top one only takes
            // height. Margins are in canvas units, hence the scale.
            box = Rect(box.x + m.x * scale.x, box.y + m.w * scale.y, box.width - (m.x + m.z) * scale.x,
                       box.height - (m.y + m.w) * scale.y);
        }
        if (label.text.empty() || scale.y <= 0.0f) return;
        // One layout serves the label and its four outline copies, which differ just in offset and
        // colour.
        const LabelLayouts::Laid& laid = labels.get(label, {box.width, box.height}, scale.y, atlas);
        TextColors colors{.base = label.color, .tint = label.tint(), .alpha = alpha};
        if (outline) {
            TextColors edge = colors;
            edge.solid = true;
            edge.solidColor = outline->effectColor;
            edge.solidTakesGlyphAlpha = outline->useGraphicAlpha;
            for (Vector2 offset : outlineOffsets(*outline, placement.scale))
                painter.text(batch, laid.styled, laid.layout, box.min() + offset, edge);
        }
        painter.text(batch, laid.styled, laid.layout, box.min(), colors);
    }

    // One run of plain text the renderer writes itself.
    void write(std::string_view text, const Rect& box, float size, TextAnchor alignment, const Color& color,
               FontFace face = FontFace::Regular) {
        // Each call overwrites the scratch text and layout; the previous call's quads are in the
        // batch by then.
        TextStyle style;
        style.face = face;
        StyledText::parse(text, false, style, size, scratchStyled);
        scratchLayout.layOut(scratchStyled, atlas, size, {box.width, box.height, alignment, true, 1.0f});
        painter.text(batch, scratchStyled, scratchLayout, box.min(), TextColors{.base = color});
    }

    void drawAdvert(const SimulatedAds::Showing& showing, int width, int height) {
        // A countdown longer than the last one seen is a new advert.
        if (showing.secondsLeft > lastSecondsLeft) advertLength = showing.secondsLeft;
        lastSecondsLeft = showing.secondsLeft;

        const AdvertLayout layout = AdvertLayout::of(width, height);
        const Rect& card = layout.card;
        const Rect& close = layout.closeButton;
        // 1 when the shorter side is 720 pixels, 1.5 at 1080.
        const float unit = static_cast<float>(std::min(width, height)) / 720.0f;
        const float cardTop = card.y + card.height;
        const bool rewarded = showing.kind == AdKind::RewardedVideo;
        const bool counting = showing.secondsLeft > 0.0f;

        painter.rect(batch, Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)),
                     Color(0.02f, 0.02f, 0.03f, 0.82f));
        // Two units larger on each side than the card, which is painted over it and leaves a
        // border showing.
        painter.rect(batch, inset(card, -2.0f * unit), Color(0.33f, 0.37f, 0.45f, 1.0f));
        painter.gradient(batch, card, Color(0.11f, 0.13f, 0.17f, 1.0f), Color(0.15f, 0.18f, 0.23f, 1.0f));

        // The header: a badge, what kind of advert it is, and the close button.
        // The close button's inset from the card's top sets the margins throughout.
        const float pad = cardTop - (close.y + close.height);
        // Its top is close.y + close.height + pad, which is the card's top again.
        const Rect header(card.x, close.y - pad, card.width, close.height + 2.0f * pad);
        painter.rect(batch, header, Color(0.08f, 0.09f, 0.12f, 1.0f));
        const float textSize = std::round(close.height * 0.42f);
        // 0.22 + 0.56 + 0.22 = 1, so the badge is centred on the button's height.
        const Rect badge(card.x + pad, close.y + close.height * 0.22f, textSize * 1.9f, close.height * 0.56f);
        painter.rect(batch, badge, Color(0.95f, 0.76f, 0.19f, 1.0f));
        write("AD", badge, std::round(textSize * 0.8f), TextAnchor::MiddleCenter, Color(0.1f, 0.08f, 0.02f, 1.0f),
              FontFace::Bold);
        const float labelX = badge.x + badge.width + pad * 0.6f;
        write(rewarded ? "Rewarded video" : "Advertisement", Rect(labelX, close.y, close.x - labelX - pad, close.height),
              textSize, TextAnchor::MiddleLeft, Color(0.92f, 0.94f, 0.97f, 1.0f), FontFace::Bold);

        // The close button: dimmed while closing it would give up a reward.
        const float closeAlpha = rewarded && counting ? 0.45f : 1.0f;
        // The disc stays faintly visible when dimmed: 0.14 * 0.45 + 0.04 = 0.103 against 0.18.
        painter.symbol(batch, 0x25CF, close, Color(1.0f, 1.0f, 1.0f, 0.14f * closeAlpha + 0.04f));
        write("\u00D7", close, std::round(close.height * 0.8f), TextAnchor::MiddleCenter,
              Color(1.0f, 1.0f, 1.0f, closeAlpha));

        // The "video": a gradient with a play button, the countdown and a progress bar.
        const Rect video(card.x + pad, card.y + pad, card.width - 2.0f * pad, header.y - card.y - 2.0f * pad);
        painter.gradient(batch, video, Color(0.20f, 0.14f, 0.40f, 1.0f), Color(0.10f, 0.42f, 0.52f, 1.0f));
        const float disc = std::min(video.width, video.height) * 0.26f;
        const Vector2 mid = video.center();
        // Raised by 12% of the video's height, which makes room for the text below.
        const Rect play(mid.x - 0.5f * disc, mid.y - 0.5f * disc + 0.12f * video.height, disc, disc);
        painter.symbol(batch, 0x25CF, play, Color(0.0f, 0.0f, 0.0f, 0.35f));
        const float triangle = disc * 0.42f;
        // The triangle reaches from 0.38 left of the disc's centre to 0.52 right of it, in units
        // of its own height, so it sits slightly to the right.
        painter.symbol(batch, 0x25B6,
                       Rect(play.center().x - 0.38f * triangle, play.center().y - 0.5f * triangle, triangle * 0.9f,
                            triangle),
                       Color(1.0f, 1.0f, 1.0f, 0.92f));

        char line[96];
        // Rounded up, so 4.2 seconds show as 5 and 0 appears just when the time is out.
        const int seconds = static_cast<int>(std::ceil(showing.secondsLeft));
        if (rewarded && showing.watched)
            std::snprintf(line, sizeof line, "Reward earned! Close the video to collect it");
        else if (rewarded)
            std::snprintf(line, sizeof line, "Reward in %d s", seconds);
        else if (counting)
            std::snprintf(line, sizeof line, "The game continues in %d s", seconds);
        else
            std::snprintf(line, sizeof line, "Tap \u00D7 to continue");
        // Never below 16 pixels, so that the line stays legible in small windows.
        const float lineSize = std::round(std::max(16.0f, 30.0f * unit));
        // Two lines high, with its top 0.6 of a line below the disc, so a message that wraps once
        // still has room.
        write(line, Rect(video.x + pad, play.y - 2.6f * lineSize, video.width - 2.0f * pad, 2.0f * lineSize),
              lineSize, TextAnchor::MiddleCenter, Color::white());

        const float barHeight = std::max(4.0f, 8.0f * unit);
        const Rect bar(video.x + pad, video.y + pad, video.width - 2.0f * pad, barHeight);
        painter.rect(batch, bar, Color(1.0f, 1.0f, 1.0f, 0.18f));
        // With 3 of 10 seconds left this is 0.7; an advert with no known length counts as done.
        // The clamp keeps the filled part inside the bar.
        const float done = advertLength > 0.0f ? 1.0f - showing.secondsLeft / advertLength : 1.0f;
        painter.rect(batch, Rect(bar.x, bar.y, bar.width * std::clamp(done, 0.0f, 1.0f), bar.height),
                     Color(0.95f, 0.76f, 0.19f, 1.0f));
    }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
UiRenderer::~UiRenderer() = default;

bool UiRenderer::init(const std::filesystem::path& fontFile, std::string& error) {
    FontAtlasLoad fonts(fontFile.empty() ? std::filesystem::path(KZ_FONT_DIR) / "DejaVuSans.ttf" : fontFile);
    return init(fonts, error);
}

bool UiRenderer::init(FontAtlasLoad& fonts, std::string& error) {
    return impl_->init(fonts, error);
}

void UiRenderer::draw(World& world, int width, int height) {
    drawCalls_ = 0;
    Impl& s = *impl_;
    s.sortCanvases(world);
    s.batch.begin(width, height);
    // A root canvas starts with full alpha and no clip.
    for (const Canvas* canvas : s.canvases)
        s.visit(canvas->gameObject(), canvas->screenPlacement(), 1.0f, true, nullptr);
    drawCalls_ += s.batch.flush();
    // Comes last, when this frame's labels have all been asked for.
    s.labels.endFrame();
}

void UiRenderer::drawAdvert(const SimulatedAds::Showing& showing, int width, int height) {
    // A batch of its own, begun after the canvases' one was flushed, so the advert covers them.
    impl_->batch.begin(width, height);
    impl_->drawAdvert(showing, width, height);
    drawCalls_ += impl_->batch.flush();
}

}  // namespace kz
