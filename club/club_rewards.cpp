#include "club/club.h"

void Club::render_rewards() { }
