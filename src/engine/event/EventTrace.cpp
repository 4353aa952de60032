/*
 * Holds the parts of the event system that need no template: the queue of events with switched-off
 * handlers, and the text record of raises. Event::Unsubscribe puts its event in the queue, and
 * CompactAll later has each queued event erase those handlers. Event::Trace builds a line with
 * AppendArg and hands it to Record.
 */
#include "engine/event/EventTrace.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/event/Event.h"
#include "engine/object/GameObject.h"

namespace engine {

namespace {
// Never destroyed: events of singletons end during program exit, after function statics.
std::vector<EventBase*>& CompactionQueue() {
    static auto* queue = new std::vector<EventBase*>();
    return *queue;
}
}  // namespace

EventBase::~EventBase() {
    // An event destroyed while queued must leave the queue, or CompactAll would call through a
    // dangling pointer. The flag spares other events the search.
    if (compactionQueued_) std::erase(CompactionQueue(), this);
}

void EventBase::QueueCompaction() {
    if (compactionQueued_) return;
    compactionQueued_ = true;
    CompactionQueue().push_back(this);
}

void EventBase::CompactAll() {
    auto& queue = CompactionQueue();
    for (EventBase* e : queue) {
        e->compactionQueued_ = false;
        e->Compact();
    }
    queue.clear();
}

void EventTrace::Record(std::string line) {
    if (echo_) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    lines_.push_back(std::move(line));
}

void EventTrace::AppendArg(std::string& line, bool v) { line += v ? " true" : " false"; }
void EventTrace::AppendArg(std::string& line, int v) { line += fmt::format(" {}", v); }
void EventTrace::AppendArg(std::string& line, float v) { line += fmt::format(" {}", v); }
void EventTrace::AppendArg(std::string& line, std::string_view v) {
    line += " \"";
    line += v;
    line += '"';
}
void EventTrace::AppendArg(std::string& line, const GameObject* v) {
    line += ' ';
    line += v ? v->Name() : std::string("null");
}

}  // namespace engine
