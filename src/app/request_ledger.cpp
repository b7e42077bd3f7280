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

bool RequestLedger::fits(const Waiting& request, const QString& command, bool& last) {
    const bool notice = command == kCmdValidation;
    switch (request.kind) {
    case Kind::SignIn: {
        // Refused: one message. Accepted: an empty notice, the user's path, the list and its dates. A
        // busy server says so in a notice and closes the link, which ends every request.
        if (request.answered == 0) {
            last = command == kCmdNotConnected;
            return last || notice;
        }
        static const QString accepted[] = {kCmdUserPath, kCmdUserExams, kCmdUserExDate};
        last = request.answered == 3;
        return request.answered <= 3 && command == accepted[request.answered - 1];
    }
    case Kind::ReadAnswerKeys:
    case Kind::ReadPeople: {
        const QString& rows = request.kind == Kind::ReadAnswerKeys ? kCmdUserExAns : kCmdUserExNam;
        last = command == rows;
        return last || (notice && request.answered == 0);
    }
    case Kind::SaveRows:
        last = true;
        return notice && request.answered == 0;
    case Kind::ChangeTest: {
        static const QString order[] = {kCmdValidation, kCmdUserExams, kCmdUserExDate};
        last = request.answered == 2;
        return request.answered < 3 && command == order[request.answered];
    }
    case Kind::Unanswered:
        break;
    }
    return false;
}

RequestLedger::Match RequestLedger::received(const QString& command) {
    while (!waiting_.empty()) {
        Waiting& head = waiting_.front();
        bool last = false;
        if (fits(head, command, last)) {
            ++head.answered;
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
