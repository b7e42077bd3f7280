#pragma once
// How long a login may take, as the program and the test server both keep it. The program waits
// kLoginAnswerLimitMs for the answer to its login lines, then tells the teacher that the server did
// not answer. The server answers every login well inside that: it checks the password in time, or
// tells the client it is busy, and it holds a refusal no longer than that either.

// How long the program waits for the server's answer once its login lines went out.
constexpr int kLoginAnswerLimitMs = 20000;

// How long the server takes at most, from a login's user line, to answer it, and the longest it holds
// a refusal: half of what the program waits, so that a check that runs slower than the server foresaw
// and a slow network are still answered in time.
constexpr int server_login_answer_ms(int client_limit_ms) {
    return client_limit_ms / 2;
}
