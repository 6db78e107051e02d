#pragma once

class QQmlEngine;

// What every engine that shows our screens needs: the error hook, the module's import
// path and the picture providers.
void prepareEngine(QQmlEngine &engine);
