#include "club/club.h"

void Club::render_account() { }

void Club::page_restored() { }
