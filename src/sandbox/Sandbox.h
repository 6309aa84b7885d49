#pragma once
// Behaviours of the sandbox scenes: one small scene per engine mechanic, runnable alone with
// `spellward --scene NAME`. They show how game code is meant to use the engine.
