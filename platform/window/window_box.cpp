#include "platform/window/window_box.h"

#include <atomic>
#include <mutex>

#include "platform/clock/clock.h"
#include "platform/dialog/error_box.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "platform/window/x11/glut_box.h"

namespace platform {

namespace {

std::mutex slot_mutex;  // one question at a time
std::mutex question_mutex;
std::optional<BoxQuestion> waiting;
std::atomic<int> answer{-1};  // -1 none yet, 0 No, 1 Yes

constexpr double kAnswerPollMs = 10;

// True when the window thread had not taken the question yet.
bool withdraw_question() {
    std::lock_guard lock(question_mutex);
    bool was_waiting = waiting.has_value();
    waiting.reset();
    return was_waiting;
}

bool ask(const std::string& caption, const std::string& text, bool yes_no) {
    if (!window_open()) {  // no window to own the box: the terminal's way
        if (yes_no) return terminal_box.ask_yes_no(caption, text);
        terminal_box.tell(caption, text);
        return true;
    }
    if (on_window_thread()) return ask_on_window_thread(caption, text, yes_no);
    std::lock_guard one_at_a_time(slot_mutex);
    answer.store(-1);
    {
        std::lock_guard lock(question_mutex);
        waiting = BoxQuestion{caption, text, yes_no};
    }
    while (answer.load() < 0) {
        if (!window_open() && withdraw_question()) return true;  // it cannot be shown now: Yes
        sleep_milliseconds(kAnswerPollMs);
    }
    return answer.load() == 1;
}

bool window_ask_yes_no(const std::string& caption, const std::string& text) { return ask(caption, text, true); }
void window_tell(const std::string& caption, const std::string& text) { ask(caption, text, false); }

}  // namespace

const BoxChannel window_box{window_ask_yes_no, window_tell};

std::optional<BoxQuestion> take_box_question() {
    std::lock_guard lock(question_mutex);
    std::optional<BoxQuestion> question = std::move(waiting);
    waiting.reset();
    return question;
}

void give_box_answer(bool yes) { answer.store(yes ? 1 : 0); }

}  // namespace platform
