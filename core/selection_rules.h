#pragma once
// When stepping back and forth is offered: previous has no lower bound of its
// own and next in order stops at the topic's last verse, so the windows offer
// them only where they make sense.

// Previous: above the topic's first verse, in order, with no search running.
bool CanStepBack();

// Next: not at or past the topic's last verse in order, and not once a search has finished.
bool CanStepForward();
