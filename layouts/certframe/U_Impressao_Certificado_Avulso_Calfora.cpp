#include "layouts/certframe/U_Impressao_Certificado_Avulso_Calfora.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "invoices/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

const char* const kRegistroCertificadoCalfora = "\\Software\\Quorvane\\ZELTA\\Certificados\\Calfora";
const char* const kCidadePlantaCalforaPadrao = "FRIGORIFICO CALFORA LTDA - PARANAVAI";

namespace {

QString cidadePlanta() {
    core::UserSettings configuracao;
    if (configuracao.openKey(QString::fromLatin1(kRegistroCertificadoCalfora), false)) {
        const QString texto = configuracao.readString(QStringLiteral("CidadePlanta"));
        if (!texto.isEmpty()) return texto;
    }
    return QString::fromLatin1(kCidadePlantaCalforaPadrao);
}

QString numero(const core::Decimal& valor, const char* formato, int largura) {
    return AlinhaDireita(Picture(QString::fromLatin1(formato), valor.toVariant()), largura);
}

struct Variante {
    bool norte = false;
};

// The skeleton's geometry: 12 lines from row 11, items at 9/76/97/110,
// "CONTINUA..." at 124, 73 asterisks and pieces of 126 at column 9.
MembroCertificadoCurto esqueleto() {
    MembroCertificadoCurto m;
    m.T = 11;
    m.N = 12;
    m.colDescricao = 9;
    m.colPeso = 76;
    m.colQuantidade = 97;
    m.colNatureza = 110;
    m.colContinua = 124;
    m.colNotas = 9;
    m.W = 126;
    m.K = 73;
    m.colAsteriscos = 9;
    m.inicio2 = 127;
    m.inicio3 = 253;
    m.primeiraNotaDesde = 1;
    return m;
}

void imprime(DialogoAvulso* forma, Variante v) {
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& d = **forma;
    db::DataSet& q = d.Q_Relatorio;
    q.first();
    QString remetente = q.fieldByName("REMETENTE").asString();
    QString embarcador = q.fieldByName("EMBARCADOR").asString();
    if (!v.norte && remetente == cidadePlanta()) {
        remetente = db::Query::scalar(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 3"),
                                      {}, QString())
                        .toString();
        embarcador = QStringLiteral("FRIGORIFICO CALFORA LTDA");
    }
    MembroCertificadoCurto m = esqueleto();
    m.fimPaginaLinha = [&d, v, remetente, embarcador](DialogoCertificado&, const QVariantHash& atual) {
        print::RDprint& r = d.RDprint1;
        const auto imp = [&r](int l, int c, const QString& t) { r.ImpF(l, c, t, print::comp17); };
        const QString diversos = QStringLiteral("DIVERSOS");
        imp(24, 22, atual.value(QStringLiteral("NOTAS")).toString());
        imp(24, 52, d.edSerie->text());
        if (!v.norte) {
            imp(24, 76, numero(d.Total_Peso, "#,##0.000", 15));
            imp(24, 97, numero(d.Total_Quantidade, "#,##0.00", 10));
        }
        imp(24, 116, d.edGrau1->text() + u' ' + d.edGrau2->text());
        imp(26, 86, v.norte ? QStringLiteral("RIBANDRA DISTRIBUIDORA LTDA") : remetente);
        imp(27, 86, d.ImprimeDiversos ? diversos : d.Consignatario_Ini);
        imp(28, 86, v.norte ? atual.value(QStringLiteral("EMBARCADOR")).toString() : embarcador);
        imp(29, 29, d.edMeioTransporte->text() + QStringLiteral(" - ") + d.edPlaca->text());
        imp(29, 86, d.ImprimeDiversos ? diversos : atual.value(QStringLiteral("DESTINO")).toString());
        imp(30, 30, d.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")));
        imp(30, 86, d.edNumeroLacre->text());
        imp(31, 61, Picture(QStringLiteral("00"), d.edVias->value()));
        const QDate hoje = QDate::currentDate();
        r.ImpF(34, 76, hoje.toString(QStringLiteral("dd")), print::normal);
        r.ImpF(34, 86, MesExtenso(hoje.month()), print::normal);
        r.ImpF(34, 126, hoje.toString(QStringLiteral("yy")), print::normal);
    };
    ImpressaoCertificadoCurta impressao(d, m);
    impressao.itens();
    impressao.notasEstiloA();
    impressao.fim();
}

} // namespace

void ImprimeCertificadoAvulsoCalfora(DialogoAvulso* forma) { imprime(forma, {}); }
void ImprimeCertificadoAvulsoCalforaNorte(DialogoAvulso* forma) { imprime(forma, {true}); }

} // namespace zelta::layouts
