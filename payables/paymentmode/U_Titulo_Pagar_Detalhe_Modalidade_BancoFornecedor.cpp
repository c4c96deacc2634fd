// The supplier-bank fields of the fixed-list banks' credit sub-tabs: leaving
// one stores the registered name of the typed bank in BANCO_CREDITO.
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"

#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>

namespace zelta {

namespace {

enum class Variante {
    Base,     // an empty bank empties the name
    Brasil,   // an empty bank keeps the name; bank 1 needs no clearing code
    Bradesco, // as the base, and an unknown bank is told
};

struct CampoCredito {
    const char* edit;
    Variante variante;
};

const CampoCredito kCampos[] = {
    {"dbeCodBancoForn", Variante::Brasil},           {"dbeCodBancoFornReal", Variante::Base},
    {"dbeCodBancoFornUnb", Variante::Base},          {"dbeCodBancoFornCtb", Variante::Base},
    {"dbeCodBancoFornItau", Variante::Base},         {"dbeCodBancoFornSantander", Variante::Base},
    {"dbeCodBancoFornBradesco", Variante::Bradesco},
};

} // namespace

QString TF_Titulo_Pagar_Detalhe_Modalidade::NomeBanco(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return {};
    return db::Query::scalar(QStringLiteral("SELECT NOME FROM ZELTA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"),
                             {{QStringLiteral("BANCO"), codigo.trimmed()}}, QVariant())
        .toString();
}

// Citibank's branch: its name from the fixed branch list beside the code.
void TF_Titulo_Pagar_Detalhe_Modalidade::dbeFilialCitiBankExit() {
    auto* l = Controle<QLabel>(QStringLiteral("lblFilialCitiBank"));
    if (!l) return;
    db::DataSet& q = Linha();
    const QString filial = q.active() ? q.fieldByName("CODIGO_FILIAL").asString() : QString();
    if (filial.isEmpty()) {
        l->clear();
        return;
    }
    l->setText(db::Query::scalar(QStringLiteral("SELECT \"Filial\" FROM (") + SQL_FilialCitiBank +
                                     QStringLiteral(") WHERE \"Código\" = :CODIGO"),
                                 {{QStringLiteral("CODIGO"), filial}}, QVariant())
                   .toString());
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LigaBancosFornecedorCredito() {
    ui::bindExit(Controle(QStringLiteral("dbeFilialCitiBank")), this, [this] { dbeFilialCitiBankExit(); });
    for (const CampoCredito& c : kCampos) {
        auto* e = Controle<ui::DBEdit>(QString::fromLatin1(c.edit));
        if (!e) continue;
        const Variante v = c.variante;
        ui::bindExit(e, this, [this, e, v] {
            db::DataSet& q = Linha();
            const QString banco = q.fieldByName("CODIGO_BANCO_FORNECEDOR").asString();
            if (banco.isEmpty()) {
                if (v != Variante::Brasil) Escreve(QStringLiteral("BANCO_CREDITO"), QVariant());
                return;
            }
            const QString nome = NomeBanco(banco);
            Escreve(QStringLiteral("BANCO_CREDITO"), nome.isEmpty() ? QVariant() : QVariant(nome));
            if (v == Variante::Brasil && banco == QLatin1String("1"))
                Escreve(QStringLiteral("CODIGO_COMPENSACAO"), QVariant());
            if (v == Variante::Bradesco && nome.isEmpty()) {
                ui::Dialogs::messageDlg(QStringLiteral("Banco não encontrado. Verifique!"), ui::mtError, ui::mbOK);
                e->setFocus();
            }
        });
    }
}

} // namespace zelta
