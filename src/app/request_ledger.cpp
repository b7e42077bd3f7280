#include "app/request_ledger.h"

#include "app/server_protocol.h"

RequestLedger::Kind RequestLedger::kind_of(const QString& line) {
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return Kind::Unanswered;
    const QStringView key = QStringView(line).left(colon + 1);
    if (key == u"CON:")
        return Kind::SignIn;
    if (key == u"ANS:")
        return Kind::ReadAnswerKeys;
    if (key == u"NAM:")
        return Kind::ReadPeople;
    if (key == u"ANS_MOD:" || key == u"NAM_MOD:")
        return Kind::SaveRows;
    if (key == u"CIN:" || key == u"CEN:" || key == u"CUN:" || key == u"BEN:" || key == u"DIN:")
        return Kind::ChangeTest;
    return Kind::Unanswered;
}

quint64 RequestLedger::sent(Kind kind, bool sender_only) {
    const quint64 ticket = next_ticket_++;
    if (kind != Kind::Unanswered)
        waiting_.push_back({ticket, kind, sender_only});
    return ticket;
}

bool RequestLedger::take(Waiting& request, const QString& command, bool& last) {
    const bool notice = command == kCmdValidation;
    // Where the message stands in the request's answer; -1 when it is no part of it.
    int place = -1;
    switch (request.kind) {
    case Kind::SignIn: {
        // Refused: one message. Accepted: an empty notice, the user's path, the list and its dates; the
        // notice may be missing. A busy server says so in a notice and closes the link, which ends every
        // request.
        static const QString accepted[] = {kCmdValidation, kCmdUserPath, kCmdUserExams, kCmdUserExDate};
        if (request.answered == 0 && command == kCmdNotConnected) {
            last = true;
            ++request.answered;
            return true;
        }
        if (request.answered == 0 && command == kCmdUserPath)
            place = 1;
        else if (request.answered < 4 && command == accepted[request.answered])
            place = request.answered;
        last = place == 3;
        break;
    }
    case Kind::ReadAnswerKeys:
    case Kind::ReadPeople: {
        const QString& rows = request.kind == Kind::ReadAnswerKeys ? kCmdUserExAns : kCmdUserExNam;
        last = command == rows;
        if (last || (notice && request.answered == 0))
            place = request.answered;
        break;
    }
    case Kind::SaveRows:
        last = true;
        if (notice && request.answered == 0)
            place = 0;
        break;
    case Kind::ChangeTest: {
        static const QString order[] = {kCmdValidation, kCmdUserExams, kCmdUserExDate};
        last = request.answered == 2;
        if (request.answered < 3 && command == order[request.answered])
            place = request.answered;
        break;
    }
    case Kind::Unanswered:
        break;
    }
    if (place < 0)
        return false;
    request.answered = place + 1;
    return true;
}

RequestLedger::Match RequestLedger::received(const QString& command) {
    while (!waiting_.empty()) {
        Waiting& head = waiting_.front();
        bool last = false;
        if (take(head, command, last)) {
            const Match match{head.ticket, head.sender_only, last};
            if (last)
                waiting_.pop_front();
            return match;
        }
        // A message that does not fit a request whose answer has begun means that answer ended short
        // (the server told why instead): the message belongs to the next request.
        if (head.answered == 0)
            return {};
        waiting_.pop_front();
    }
    return {};
}
