#pragma once
// The mid-size certificates of the certificate window, printed on its second
// printer: twelve item lines from row 11, the asterisk line and the
// observation in pieces of 126, the footer block on rows 24 to 34 and
// "CONTINUA..." before each further page.
#include "layouts/certificates/TF_CertificadoInspecao.h"

namespace zelta::layouts {

// The sender that stands for the Calfora plant itself, compared exactly.
extern const char* const kRemetentePlantaCalfora;

// The Calfora firm's legal name, the shipper when the plant is the sender.
extern const char* const kEmbarcadorCalfora;

// A value by its mask, right-aligned in `largura`.
QString ValorAlinhado(const core::Decimal& valor, const char* formato, int largura);

// A member of the window as a layout may change it (the report query, the
// observation memo), given back when the layout ends, printed or failed.
class RelatorioDaJanela {
public:
    explicit RelatorioDaJanela(db::Query& q);
    ~RelatorioDaJanela();
    RelatorioDaJanela(const RelatorioDaJanela&) = delete;
    RelatorioDaJanela& operator=(const RelatorioDaJanela&) = delete;

private:
    db::Query& q_;
    QStringList linhas_;
    bool aberto_;
};
// The window whose variable's address a layout receives; none: an error.
TF_CertificadoInspecao& JanelaInformada(TF_CertificadoInspecao** forma);

// True for the exports the window runs on RDprint2.
bool ImprimeNaSegundaImpressora(const QString& exportacao);

// The report's rows as the window prepared them, one certificate.
void ImprimeCertificadoSanitarioCalfora(TF_CertificadoInspecao** forma);
// Its own query over the orders selected in DBGrid2, one certificate per
// invoice. The window's report query comes back after the call.
void ImprimeCertificadoSanitarioCalforaNorte(TF_CertificadoInspecao** forma);
// Its own query over the orders under key 0, one certificate per note with
// the framed observation block; the window's report query comes back after.
void ImprimeCertificadoSanitarioGraniva(TF_CertificadoInspecao** forma);

} // namespace zelta::layouts
