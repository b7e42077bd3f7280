#pragma once
// Which test each awaited answer-key or people reply is about. The server's replies ("USER_EX_ANS:",
// "USER_EX_NAM:") carry no test code, but it answers the requests of one link in the order they came,
// so the codes of the requests that went out, kept in order, name the test of each reply.

#include <QQueue>
#include <QString>
#include <optional>

class PendingReplies {
public:
    enum class Kind { AnswerKeys, People };

    // A request of this kind for the test of this code went out.
    void sent(Kind kind, const QString& code) { queue(kind).enqueue(code); }
    // The code of the request that a reply of this kind answers; nothing for a reply that no request
    // of this link asked for.
    std::optional<QString> answered(Kind kind) {
        QQueue<QString>& codes = queue(kind);
        if (codes.isEmpty())
            return std::nullopt;
        return codes.dequeue();
    }
    // The link is gone: no reply to an earlier request can come any more.
    void clear() {
        answer_key_codes.clear();
        people_codes.clear();
    }
    bool empty() const { return answer_key_codes.isEmpty() && people_codes.isEmpty(); }

private:
    QQueue<QString>& queue(Kind kind) { return kind == Kind::AnswerKeys ? answer_key_codes : people_codes; }

    QQueue<QString> answer_key_codes;
    QQueue<QString> people_codes;
};
