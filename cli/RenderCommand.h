// lnchain-cli render: the window's two plots of one run as PNG, SVG or PDF pictures,
// drawn offscreen by the window's own plot code.
#pragma once

class TCommandLine;

void AddRenderCommand(TCommandLine& commandLine);
