#pragma once

// Puts the designer in the report's reach (frxReportParts): DesignReport opens the designer window
// modally on the report, DesignPreviewPage on a report holding a copy of one prepared page. Called
// once at start-up; calling it again changes nothing.
void frxRegisterDesigner();
