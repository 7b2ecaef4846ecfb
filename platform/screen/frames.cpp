#include "platform/screen/frames.h"

#include <array>
#include <atomic>
#include <mutex>

#include "platform/screen/palette.h"
#include "platform/screen/render.h"
#include "platform/screen/screen_state.h"

namespace platform {

namespace {

enum class FrameState { kFree, kBeingDrawn, kFinished, kOnScreen };

struct Slot {
    Frame frame;
    FrameState state = FrameState::kFree;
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

void compose(const ScreenState& screen, Frame& frame) {
    const Font& font = *screen.font;
    int32_t cell_width = font.cell_width();
    int32_t cell_height = font.cell_height();
    frame.width = screen.columns * cell_width;
    frame.height = screen.rows * cell_height;
    frame.pixels.resize(static_cast<size_t>(frame.width) * frame.height * 4);
    for (int32_t row = 0; row < screen.rows; ++row) {
        for (int32_t column = 0; column < screen.columns; ++column) {
            const Cell& cell = screen.cells[static_cast<size_t>(row) * screen.columns + column];
            const GlyphCell& glyph = font.glyph_cell(cell.character);
            Rgb foreground = text_color(cell.foreground);
            Rgb background = text_color(cell.background);
            for (int32_t y = 0; y < cell_height; ++y) {
                uint8_t* pixel = frame.pixels.data() +
                                 ((static_cast<size_t>(row) * cell_height + y) * frame.width + column * cell_width) * 4;
                for (int32_t x = 0; x < cell_width; ++x, pixel += 4) {
                    bool set = x < glyph.width && y < glyph.height && glyph.set(x, y);
                    Rgb color = set ? foreground : background;
                    pixel[0] = color.red;
                    pixel[1] = color.green;
                    pixel[2] = color.blue;
                    pixel[3] = 255;
                }
            }
        }
    }
}

}  // namespace

void render_display_frame() {
    ScreenState screen;
    if (!copy_screen(screen)) return;
    bool redraw = redraw_asked.exchange(false);
    if (drawn_any && !redraw && screen == last_drawn) return;
    Slot& slot = take_slot_for_drawing();
    compose(screen, slot.frame);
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

}  // namespace platform
