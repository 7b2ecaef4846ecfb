#include "platform/screen/frames.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/screen/palette.h"
#include "platform/screen/render.h"
#include "platform/screen/screen_state.h"

namespace platform {

namespace {

enum class FrameState { kFree, kBeingDrawn, kFinished, kOnScreen };

struct Slot {
    Frame frame;
    FrameState state = FrameState::kFree;
    // What its pixels show, so that drawing into it again redraws only the cells that differ.
    ScreenState shown;
    bool holds_picture = false;
};

// The lock covers only the slots' states: the window thread never waits on a drawing.
std::mutex slots_mutex;
std::array<Slot, 3> slots;
uint64_t frames_made = 0;

// Only the thread that makes frames touches these.
ScreenState last_drawn;
bool drawn_any = false;
std::atomic<bool> redraw_asked{false};
std::atomic<void (*)()> frame_listener{nullptr};

// A free frame, else the oldest finished one.
Slot& take_slot_for_drawing() {
    std::lock_guard lock(slots_mutex);
    Slot* chosen = nullptr;
    for (Slot& slot : slots) {
        if (slot.state == FrameState::kFree) {
            chosen = &slot;
            break;
        }
        if (slot.state == FrameState::kFinished && (!chosen || slot.frame.number < chosen->frame.number))
            chosen = &slot;
    }
    // With one drawer and one frame on screen, a third frame is always free or finished.
    chosen->state = FrameState::kBeingDrawn;
    return *chosen;
}

void finish(Slot& slot) {
    std::lock_guard lock(slots_mutex);
    slot.frame.number = ++frames_made;
    slot.state = FrameState::kFinished;
}

// A pixel's four bytes, red, green, blue and opaque alpha, as one word in memory order.
uint32_t pixel_word(Rgb color) {
    const uint8_t bytes[4] = {color.red, color.green, color.blue, 255};
    uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// One row of pixels of one cell: the glyph's row where it reaches, background elsewhere.
void compose_cell_row(const GlyphCell& glyph, int32_t y, uint32_t foreground, uint32_t background, uint32_t* out,
                      int32_t cell_width) {
    const int32_t drawn = y < glyph.height ? std::min(glyph.width, cell_width) : 0;
    const uint8_t* bits = drawn > 0 ? glyph.pixels.data() + static_cast<size_t>(y) * glyph.width : nullptr;
    for (int32_t x = 0; x < drawn; ++x) out[x] = bits[x] ? foreground : background;
    for (int32_t x = drawn; x < cell_width; ++x) out[x] = background;
}

// The cell's pixels into the frame, its top-left corner at the byte offset.
void compose_cell(const Font& font, const Cell& cell, Frame& frame, size_t top_left, std::vector<uint32_t>& line) {
    const GlyphCell& glyph = font.glyph_cell(cell.character);
    const uint32_t foreground = pixel_word(text_color(cell.foreground));
    const uint32_t background = pixel_word(text_color(cell.background));
    const size_t row_bytes = static_cast<size_t>(frame.width) * 4;
    for (int32_t y = 0; y < font.cell_height(); ++y) {
        compose_cell_row(glyph, y, foreground, background, line.data(), font.cell_width());
        std::memcpy(frame.pixels.data() + top_left + y * row_bytes, line.data(), line.size() * sizeof(uint32_t));
    }
}

// Draws the screen into the slot: only the cells that differ from what it shows, when
// it shows a picture of the same grid and font.
void compose(const ScreenState& screen, Slot& slot, bool whole) {
    const Font& font = *screen.font;
    const int32_t cell_width = font.cell_width();
    const int32_t cell_height = font.cell_height();
    Frame& frame = slot.frame;
    whole = whole || !slot.holds_picture || slot.shown.font != screen.font || slot.shown.columns != screen.columns ||
            slot.shown.rows != screen.rows;
    frame.width = screen.columns * cell_width;
    frame.height = screen.rows * cell_height;
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height * 4);
    std::vector<uint32_t> line(static_cast<size_t>(cell_width));
    for (int32_t row = 0; row < screen.rows; ++row)
        for (int32_t column = 0; column < screen.columns; ++column) {
            const size_t index = static_cast<size_t>(row) * screen.columns + column;
            if (!whole && screen.cells[index] == slot.shown.cells[index]) continue;
            const size_t top_left = (static_cast<size_t>(row) * cell_height * frame.width + column * cell_width) * 4;
            compose_cell(font, screen.cells[index], frame, top_left, line);
        }
    slot.shown = screen;
    slot.holds_picture = true;
}

}  // namespace

void render_display_frame() {
    ScreenState screen;
    if (!copy_screen(screen)) return;
    bool redraw = redraw_asked.exchange(false);
    if (drawn_any && !redraw && screen == last_drawn) return;
    Slot& slot = take_slot_for_drawing();
    compose(screen, slot, redraw);
    finish(slot);
    last_drawn = std::move(screen);
    drawn_any = true;
    if (auto listener = frame_listener.load()) listener();
}

const Frame* take_newest_frame() {
    std::lock_guard lock(slots_mutex);
    Slot* newest = nullptr;
    uint64_t shown = 0;
    for (Slot& slot : slots)
        if (slot.state == FrameState::kOnScreen) shown = slot.frame.number;
    for (Slot& slot : slots)
        if (slot.state == FrameState::kFinished && slot.frame.number > shown &&
            (!newest || slot.frame.number > newest->frame.number))
            newest = &slot;
    if (!newest) return nullptr;
    for (Slot& slot : slots)
        if (slot.state == FrameState::kOnScreen ||
            (slot.state == FrameState::kFinished && slot.frame.number < newest->frame.number))
            slot.state = FrameState::kFree;
    newest->state = FrameState::kOnScreen;
    return &newest->frame;
}

const Frame* frame_on_screen() {
    std::lock_guard lock(slots_mutex);
    for (Slot& slot : slots)
        if (slot.state == FrameState::kOnScreen) return &slot.frame;
    return nullptr;
}

void mark_screen_changed() { redraw_asked.store(true); }

void on_frame_finished(void (*listener)()) { frame_listener.store(listener); }

void forget_frames() {
    {
        std::lock_guard lock(slots_mutex);
        slots = {};
        frames_made = 0;
    }
    last_drawn = {};
    drawn_any = false;
    redraw_asked.store(false);
    frame_listener.store(nullptr);
}

}  // namespace platform
