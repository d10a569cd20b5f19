// The arcade's results screen: the score, the best score before this game,
// and a new best kept in "score.sav".
#pragma once

void results_screen();
