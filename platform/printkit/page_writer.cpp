/*
 * Maps a printer's page language to the writer that makes its pages and to the MIME type that
 * names them; both switches must agree on each language.
 */
#include "platform/printkit/page_writer.h"

#include "platform/printkit/pdf_writer.h"
#include "platform/printkit/png_writer.h"
#include "platform/printkit/postscript_writer.h"

namespace zt {

std::unique_ptr<PageWriter> makePageWriter(const PrinterDefinition& printer) {
    switch (printer.language) {
    case PageLanguage::PostScript:
        return std::make_unique<PostScriptWriter>(printer.paperWidth, printer.paperHeight);
    case PageLanguage::Pdf:
        return std::make_unique<PdfWriter>(printer.paperWidth, printer.paperHeight);
    case PageLanguage::Png:
        // Leaves the switch for the return below, so a value outside the enumeration gets the PNG
        // writer too.
        break;
    }
    return std::make_unique<PngWriter>();
}

const char* documentFormat(PageLanguage language) {
    switch (language) {
    case PageLanguage::PostScript:
        return "application/postscript";
    case PageLanguage::Pdf:
        return "application/pdf";
    case PageLanguage::Png:
        break;
    }
    return "image/png";
}

} // namespace zt
