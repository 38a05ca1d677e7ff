// catcher.cpp: catch the falling balls with a paddle.
//
// The program asks for your name, then drops one ball at a time. a and d (or
// j and l) move the paddle, a click puts it where you clicked. A ball that
// lands on the paddle is caught, one that reaches the floor beside it is
// missed; after three misses the game is over. Space halts and resumes the
// game; q ends the program.
#include <kanvo/display.h>

#include <string>
#include <utility>

namespace {

constexpr int BLACK = 0;
constexpr int WHITE = 1;
constexpr int RED = 2;
constexpr int BLUE = 4;
constexpr int ORANGE = 13;
constexpr int GREY = 22;

constexpr int RADIUS = 12;          // of the ball
constexpr int FALL = 10;            // units the ball falls per tick
constexpr int BALL_TOP = 205;       // where each ball starts, below the score line
constexpr int PADDLE_HALF = 40;     // half the paddle's length
constexpr int PADDLE_TOP = -210;
constexpr int PADDLE_BOTTOM = -220;
constexpr int PADDLE_STEP = 30;
constexpr int PADDLE_LIMIT = 300 - PADDLE_HALF;   // the drawing area is 600 by 500
constexpr int COLUMNS = 520;                      // balls fall at x from -260 to 259
constexpr int MISSES_ALLOWED = 3;

int clamp(int value, int limit) { return value < -limit ? -limit : value > limit ? limit : value; }

// The balls' columns: the same sequence every run, so a session file plays
// the same game each time.
class Columns {
public:
    int next() {
        seed_ = (seed_ * 75 + 74) % 65537;
        return seed_ % COLUMNS - COLUMNS / 2;
    }

private:
    int seed_ = 2024;
};

class Game {
public:
    explicit Game(std::string name) : name_(std::move(name)) { ballX_ = columns_.next(); }

    bool over() const { return misses_ >= MISSES_ALLOWED; }

    void tick() {
        if (over()) return;
        ballY_ -= FALL;
        if (ballY_ - RADIUS > PADDLE_TOP) return;
        const int distance = ballX_ > paddleX_ ? ballX_ - paddleX_ : paddleX_ - ballX_;
        if (distance <= PADDLE_HALF + RADIUS) {
            ++caught_;
        } else {
            ++misses_;
        }
        ballX_ = columns_.next();
        ballY_ = BALL_TOP;
    }

    void movePaddle(int dx) { paddleX_ = clamp(paddleX_ + dx, PADDLE_LIMIT); }
    void putPaddle(int x) { paddleX_ = clamp(x, PADDLE_LIMIT); }

    // The whole scene, afresh: it reaches the window at the next event.
    void draw(Display& display) const {
        display.clear(WHITE);
        display.drawLine(-300, PADDLE_BOTTOM - 1, 301, PADDLE_BOTTOM - 1, GREY, 1);   // the floor
        display.drawRectangle(paddleX_ - PADDLE_HALF, PADDLE_TOP, paddleX_ + PADDLE_HALF, PADDLE_BOTTOM,
                              BLUE, 0);
        const std::string score = name_ + ": " + std::to_string(caught_) + " caught, " +
                                  std::to_string(misses_) + " missed";
        display.drawText(-290, 222, score, 18, BLACK);
        if (over()) {
            display.drawText(-130, 20, "Game over", 48, RED);
            display.drawText(-130, -10, "q ends the program", 18, BLACK);
        } else {
            display.drawOval(ballX_ - RADIUS, ballY_ + RADIUS, ballX_ + RADIUS, ballY_ - RADIUS, ORANGE, 0);
        }
    }

private:
    std::string name_;
    Columns columns_;
    int ballX_ = 0, ballY_ = BALL_TOP;
    int paddleX_ = 0;
    int caught_ = 0, misses_ = 0;
};

}  // namespace

int applicationMain() {
    Display display;
    display.clear(WHITE);
    display.drawText(-110, 30, "Catcher", 48, BLUE);
    std::string name = display.ask("Your name? Then catch the balls: a and d move the paddle, q quits.");
    if (name.empty()) name = "Player";

    Game game(name);
    game.draw(display);
    display.setAnimation(2);   // run
    bool running = true;
    for (;;) {
        int x = 0, y = 0;
        char key = 0;
        const int kind = display.nextEvent(x, y, key);
        if (kind == KANVO_QUIT) break;
        if (kind == KANVO_PERIODIC) {
            game.tick();
            if (game.over()) display.setAnimation(0);   // nothing moves any more
        } else if (kind == KANVO_MOUSE) {
            game.putPaddle(x);
        } else if (kind == KANVO_KBD) {
            if (key == 'a' || key == 'j') game.movePaddle(-PADDLE_STEP);
            if (key == 'd' || key == 'l') game.movePaddle(PADDLE_STEP);
            if (key == ' ' && !game.over()) {
                running = !running;
                display.setAnimation(running ? 2 : 0);
            }
            if (key == 'q' || key == 'Q') display.setAnimation(3);   // quit at the next event
        }
        game.draw(display);
    }
    return 0;
}
