// The run's state is the game record (GameManager) and a few class statics that the
// stations and the promotion keep between scenes; all of it lasts for the process.
#pragma once

// Back to the state of a process just started. Tests call it to start a new run.
void reset_run_state();
