#pragma once

// Fills the printer list with the system's print queues (TfrxPrinter), now and whenever it is
// filled again. Part of frxRegisterPreview; a program without the preview that prints on real
// printers calls it once at start-up.
void frxRegisterSystemPrinters();
