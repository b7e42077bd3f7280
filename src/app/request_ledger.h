#pragma once
// Which request each server message answers. The server carries no request number, but it answers
// the requests of one link in the order they came, each with a known run of messages: the login
// its acceptance (an empty notice, the user's path, the test list and its dates) or its refusal, a
// save of rows one notice, a read of rows its rows (after a notice when it could not read them), a test's
// definition or deletion a notice, the test list and its dates. Kept in order, the requests that
// went out name the request of every reply, so that a reply that comes late goes to its own request
// and never to the next one.

#include <QString>
#include <QtGlobal>
#include <deque>

class RequestLedger {
public:
    // What a request line asks, by its key; Unanswered for lines the server answers with nothing
    // (the password and version lines, the keep-alive, an image). The user line ends the login and
    // is answered for all three.
    enum class Kind { Unanswered, SignIn, ReadAnswerKeys, ReadPeople, SaveRows, ChangeTest };
    static Kind kind_of(const QString& line);

    // A request of this kind went out; its ticket, never 0. Only its sender hears its replies when
    // sender_only is set.
    quint64 sent(Kind kind, bool sender_only = false);

    struct Match {
        quint64 ticket = 0; // 0: the message answers no request of the ledger (a login's, say)
        bool sender_only = false;
        bool last = false; // the request has all its answer
    };
    // The request that a message of this command (key without colon) answers.
    Match received(const QString& command);

    // The link is gone: no reply to an earlier request can come any more.
    void clear() { waiting_.clear(); }
    bool empty() const { return waiting_.empty(); }

private:
    struct Waiting {
        quint64 ticket;
        Kind kind;
        bool sender_only;
        int answered = 0; // how far its answer has come: the place after the last message taken
    };
    // Whether the message is the next one of the request's answer, which it then counts as taken, and
    // whether it ends it.
    static bool take(Waiting& request, const QString& command, bool& last);

    std::deque<Waiting> waiting_;
    quint64 next_ticket_ = 1;
};
