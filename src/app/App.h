#pragma once
// The command line and the run loops of the spellward program.
