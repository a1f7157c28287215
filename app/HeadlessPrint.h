#pragma once

struct HeadlessRequest;

// Exit statuses of the program run without windows.
inline constexpr int kHeadlessPrinted = 0;
inline constexpr int kHeadlessFailed = 1;
inline constexpr int kHeadlessRecordInvalid = 2;

// The print command without windows, for one certificate file or a group: reads each file into the
// certificate window's controls (never shown) and validates it as the print button does, loads the
// template, prepares one page a certificate and prints them through the print job, into the PDF
// file or on the printer, or exports them with the preview's PDF export. A file that cannot be printed is
// named with its message on the standard error stream and stops the job (status 2) unless the request skips
// such files (still status 2). Every other message goes to the standard error stream too. Needs the
// application object.
int runHeadlessPrint(const HeadlessRequest& request);
