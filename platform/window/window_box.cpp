/*
 * Carries error-box questions from any thread to the window thread and the answer back. An asker
 * holds slot_mutex for the whole exchange, posts its question in waiting, wakes the window thread
 * and sleeps on question_changed. The window thread takes the question, shows it and calls
 * give_box_answer. Without an open window the terminal box answers. On the window thread the box
 * is asked directly, since waiting there would block the thread that must answer.
 */
#include "platform/window/window_box.h"

#include <condition_variable>
#include <mutex>

#include "platform/dialog/error_box.h"
#include "platform/window/window.h"
#include "platform/window/window_state.h"
#include "platform/window/x11/glut_box.h"

namespace platform {

namespace {

std::mutex slot_mutex;  // one question at a time
std::mutex question_mutex;
std::condition_variable question_changed;
std::optional<BoxQuestion> waiting;
int answer = -1;  // -1 none yet, 0 No, 1 Yes

bool ask(const std::string& caption, const std::string& text, bool yes_no) {
    if (!window_open()) {  // no window to own the box: the terminal's way
        if (yes_no) return terminal_box.ask_yes_no(caption, text);
        terminal_box.tell(caption, text);
        return true;
    }
    if (on_window_thread()) return ask_on_window_thread(caption, text, yes_no);
    std::lock_guard one_at_a_time(slot_mutex);
    {
        std::lock_guard lock(question_mutex);
        // Reset before posting, so an answer left from an earlier question cannot end this wait at
        // once.
        answer = -1;
        waiting = BoxQuestion{caption, text, yes_no};
    }
    wake_window();
    std::unique_lock lock(question_mutex);
    // A question the window thread never took once the window is gone cannot be shown: Yes.
    question_changed.wait(lock, [] { return answer >= 0 || (!window_open() && waiting); });
    // An answer still at -1 means the wait ended on a closed window; the question is withdrawn so
    // take_box_question later finds nothing.
    if (answer < 0) {
        waiting.reset();
        return true;
    }
    return answer == 1;
}

bool window_ask_yes_no(const std::string& caption, const std::string& text) { return ask(caption, text, true); }
void window_tell(const std::string& caption, const std::string& text) { ask(caption, text, false); }

}  // namespace

const BoxChannel window_box{window_ask_yes_no, window_tell};

std::optional<BoxQuestion> take_box_question() {
    std::lock_guard lock(question_mutex);
    std::optional<BoxQuestion> question = std::move(waiting);
    // Needed because moving from an optional leaves it holding a moved-from value; so each
    // question is handed over once.
    waiting.reset();
    return question;
}

bool box_question_waiting() {
    std::lock_guard lock(question_mutex);
    return waiting.has_value();
}

void give_box_answer(bool yes) {
    {
        std::lock_guard lock(question_mutex);
        answer = yes ? 1 : 0;
    }
    question_changed.notify_all();
}

void tell_box_askers_window_closed() {
    { std::lock_guard lock(question_mutex); }
    question_changed.notify_all();
}

}  // namespace platform
