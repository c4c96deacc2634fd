#pragma once
// The default bank-slip layout: one A4 portrait band report holding, top to
// bottom, the delivery receipt, the payer receipt, the registration slip and
// the compensation slip. The title fills its controls by name, as the slip
// forms of every bank expect.
#include "platform/print/Report.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace zelta {

// The logo controls of one bank, per section (empty: the section has none).
struct TqsLogoBanco {
    QString Codigo;
    QString Marca;
    QString Recibo, Registro, Compensacao, Entrega;
};
// The banks whose logos the default layout carries.
const std::vector<TqsLogoBanco>& LogosBancos();

// What sets a bank's own layout apart from the default one (qsBoleto_p.h).
struct TqsModeloBoleto;

class TBoleto : public print::Report {
public:
    TBoleto();
    virtual ~TBoleto();
    TBoleto(const TBoleto&) = delete;
    TBoleto& operator=(const TBoleto&) = delete;

    // The layout is drawn in pixels of a 96-dpi screen; the page model counts points.
    static constexpr double Px = 0.75;
    // Width of a narrow bar of the barcode, in points: one design pixel, about
    // 0.26 mm, inside what the banks accept; wide bars are three of these.
    static constexpr double LarguraModulo = Px;

    // The sections. A band switched off takes no room on the page.
    print::Band& QRBandComprovanteEntrega; // delivery receipt (title band)
    print::Band& QRSubDetail1;             // payer receipt
    print::Band& QRFichaRegistro;          // registration slip
    print::Band& bandDetalhe;              // compensation slip (summary band)

    // The control of that name in any band; raises when the layout has none.
    print::ReportItem& Controle(const QString& ANome);
    print::ReportItem* BuscarControle(const QString& ANome);

    // Moves a control, in design pixels relative to its band.
    void DefinirTop(const QString& ANome, double ATop);
    void DefinirLeft(const QString& ANome, double ALeft);
    double Top(const QString& ANome);
    double Left(const QString& ANome);
    // Draws the control above every other one of its band.
    void TrazerParaFrente(const QString& ANome);

    // The picture a logo control was designed with (null for other names).
    QImage LogoDesenho(const QString& ANome) const;
    // The logos this layout carries, per bank and section.
    const std::vector<TqsLogoBanco>& Logos() const { return logosBancos_; }

    // Before-print of the compensation band: the barcode picture set by the
    // filler is drawn bar by bar, one picture pixel per narrow bar's width.
    void bandDetalheBeforePrint(print::Band& ABanda, const print::ReportContext& AContexto);

    // Top of the compensation band on the page it lands on, in points, once
    // the report is prepared; negative when it did not print.
    static double TopoFichaCompensacao(const print::Page& APagina);

    // A run builds one layout of a kind and fills it for each title: Guardar
    // keeps the layout as built (call it before the first fill), Restaurar
    // brings it back to that, whatever a fill or a print changed.
    void GuardarDesenho();
    void RestaurarDesenho();

protected:
    // A layout drawn from the default one with a bank's own differences.
    explicit TBoleto(const TqsModeloBoleto& AModelo);

private:
    void adicionarLogo(print::Band& ABanda, const QString& ANome, const TqsLogoBanco& ABanco, double ATop);

    QHash<QString, QImage> logos_;
    std::vector<TqsLogoBanco> logosBancos_;
    struct Retrato;
    std::unique_ptr<Retrato> desenho_;
};

// Bank 104's layout: one logo per section, no CIP boxes, the digitable line
// in the payer receipt's heading (txtLinhaDigitavel4) and the bank's
// customer-service notice at its foot.
class TBoleto104 : public TBoleto {
public:
    TBoleto104();
};

// Bank 021's layout: the bank's logo in every section instead of the name
// label, and the ASBACE key above the payer (txtChaveASBACE1 to 3).
class TBoleto021 : public TBoleto {
public:
    TBoleto021();
};

// Bank 399's layout for collection without registration: the earlier
// captions (payee as "Cedente", payer as "Sacado"), the instalment boxes
// (txtParcela, 2, 3) in place of the CIP boxes and the payee's address in
// the payer receipt.
class TBoletoSemRegistro : public TBoleto {
public:
    TBoletoSemRegistro();
};

} // namespace zelta
