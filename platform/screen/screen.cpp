/*
 * Keeps the program's text images in a map whose handles count down from -2, and marks one of them
 * as the screen whose cells copy_screen hands to the frame maker. Printing reaches an image
 * through a PrintTarget that image_lookup offers for image handles; the target works on the
 * current destination image under screen_mutex. Changes of the screen or of its font hold the loop
 * thread's frame making around the lock with pause_rendering and resume_rendering. forget_images
 * puts the images, the screen, the next handle and the control-code setting back as they start,
 * for a run that starts over.
 */
#include "platform/screen/screen.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/print/print.h"
#include "platform/font/font_table.h"
#include "platform/ground/errors.h"
#include "platform/screen/refresh.h"
#include "platform/screen/screen_state.h"

namespace platform {

namespace {

constexpr int32_t kTextMode = 0;
constexpr int32_t kHighestColor = 31;
constexpr double kBellMilliseconds = 250;

// Guards the images' cells and cursors and the choice of screen: frames are made on
// another thread until the first display_frame.
std::mutex screen_mutex;
std::map<int32_t, std::unique_ptr<TextImage>> images;
// The first image is -2, the next -3; handles are given again only after forget_images.
int32_t next_image_handle = -2;  // -1 means "no memory"
TextImage* screen = nullptr;
bool control_codes = true;

TextImage* find_image(int32_t handle) {
    auto found = images.find(handle);
    return found == images.end() ? nullptr : found->second.get();
}

TextImage* destination_image() { return find_image(destination_handle()); }

void image_make_fit(const ByteString& text) {
    if (TextImage* image = destination_image()) {
        std::lock_guard lock(screen_mutex);
        make_fit(*image, text);
    }
}

void image_print(const ByteString& text, bool line_end) {
    if (TextImage* image = destination_image()) {
        std::unique_lock lock(screen_mutex);
        // The bell's 250 ms are slept without the lock, so copy_screen, and with it the frame
        // making, is not held meanwhile.
        print_text(*image, text, line_end, control_codes, [&lock] {
            lock.unlock();
            sleep_milliseconds(kBellMilliseconds);
            lock.lock();
        });
    }
}

void image_locate(int64_t row, int64_t column) {
    if (TextImage* image = destination_image()) {
        std::lock_guard lock(screen_mutex);
        if (!move_cursor(*image, row, column)) raise_error(kIllegalFunctionCall);
    }
}

int64_t image_cursor_row() {
    TextImage* image = destination_image();
    // With no destination image the row is 0.
    return image ? image->cursor.row : 0;
}

const PrintTarget image_target{image_make_fit, image_print, image_locate, image_cursor_row};

// A handle that is no image gives nullptr.
const PrintTarget* image_lookup(int32_t handle) { return find_image(handle) ? &image_target : nullptr; }

}  // namespace

int32_t new_image(int32_t width, int32_t height, int32_t mode) {
    if (error_pending()) return 0;
    if (width < 1 || height < 1 || mode != kTextMode) {
        raise_error(kIllegalFunctionCall);
        return 0;
    }
    // More cells than memory can be addressed for: no memory. Any other allocation that
    // fails ends the process through the critical "Out of memory".
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > std::vector<Cell>().max_size()) return -1;
    images.emplace(next_image_handle, std::make_unique<TextImage>(width, height));
    add_target_lookup(image_lookup);
    // Gives this image's handle, then moves the counter down for the next one.
    return next_image_handle--;
}

void set_screen(int32_t handle) {
    if (error_pending()) return;
    TextImage* image = find_image(handle);
    if (!image) {
        raise_error(kInvalidHandle);
        return;
    }
    // Choosing the screen already shown changes nothing, not even the destination.
    if (image == screen) return;
    // Holds the loop thread's frame making, and lets a frame under way finish, before the screen
    // changes under the lock.
    pause_rendering();
    {
        std::lock_guard lock(screen_mutex);
        screen = image;
    }
    resume_rendering();
    // The new screen also becomes where printing goes, and the frame making is added to the loop's
    // turns (once).
    set_destination(handle);
    start_refresh_service();
}

void set_control_chars(bool on) { control_codes = on; }

void forget_images() {
    std::lock_guard lock(screen_mutex);
    screen = nullptr;
    images.clear();
    next_image_handle = -2;
    control_codes = true;
}

void set_font(int32_t handle) {
    if (error_pending()) return;
    const Font* font = find_font(handle);
    if (!font) {
        raise_error(kInvalidHandle);
        return;
    }
    TextImage* image = destination_image();
    // A font without the monospace bit cannot lay out the grid's equal cells.
    if (!image || !(font->option_bits() & kMonospace)) {
        raise_error(kIllegalFunctionCall);
        return;
    }
    // A frame larger than any screen cannot be shown, only cost memory: the font cannot be used.
    if (int64_t{image->columns} * font->cell_width() > kLargestPicture ||
        int64_t{image->rows} * font->cell_height() > kLargestPicture) {
        raise_error(kInvalidHandle);
        return;
    }
    bool on_screen = image == screen;
    // An image that is not the screen is read by no frame maker, so only the screen needs the
    // hold.
    if (on_screen) pause_rendering();
    {
        std::lock_guard lock(screen_mutex);
        image->font = font;
    }
    if (on_screen) resume_rendering();
}

void set_color(int32_t foreground) {
    if (error_pending()) return;
    TextImage* image = destination_image();
    // Colours 0..31 are taken; 16..31 are blinking colours, shown as 0..15.
    if (!image || foreground < 0 || foreground > kHighestColor) {
        raise_error(kIllegalFunctionCall);
        return;
    }
    std::lock_guard lock(screen_mutex);
    image->foreground = static_cast<uint8_t>(foreground);
}

bool copy_screen(ScreenState& state) {
    std::lock_guard lock(screen_mutex);
    if (!screen) return false;
    state.columns = screen->columns;
    state.rows = screen->rows;
    // The cells are copied so that the frame is drawn outside the lock while the program keeps
    // printing.
    state.cells = screen->cells;
    state.cursor = screen->cursor;
    state.font = screen->font;
    return true;
}

}  // namespace platform
