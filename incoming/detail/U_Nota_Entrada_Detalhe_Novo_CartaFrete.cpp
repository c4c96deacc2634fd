// "Carta Frete": the CT-e and freight letter a note was generated from, and
// the carrier of a CT-e note, which follows the note's party.
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/CartaFreteNota.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace zelta {

namespace {

bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// The carrier registered for an entity. The note keeps a carrier by its
// SEQUENCIAL_TRANSPORTADORA, the code the carrier lookup reads.
const char* const kSqlTransportadoraEntidade =
    "SELECT /*PRG #1754*/ T.SEQUENCIAL_TRANSPORTADORA, NVL(T.RAZAO_SOCIAL, E.NOME) RAZAO_SOCIAL, T.ID_ENTIDADE "
    "FROM ZELTA_VEN.TRANSPORTADORA T JOIN ZELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE "
    "WHERE T.ID_ENTIDADE = :ID_ENTIDADE AND T.SEQUENCIAL_TRANSPORTADORA IS NOT NULL "
    "ORDER BY T.SEQUENCIAL_TRANSPORTADORA";

} // namespace

void TF_Nota_Entrada_Detalhe_Novo::CriaCartaFrete() {
    detalhe_entrada::PreparaCartaFrete(Q_CartaFrete, DataBaseName());
    gbCartaFrete = new QGroupBox(QStringLiteral("Carta Frete"), this);
    gbCartaFrete->setObjectName(QStringLiteral("gbCartaFrete"));
    new QVBoxLayout(gbCartaFrete);
    DBGridCartaFrete = detalhe_entrada::MontaGradeCartaFrete(gbCartaFrete, &DS_CartaFrete);
    gbCartaFrete->setVisible(false);
    ClientLayout()->addWidget(gbCartaFrete);
}

void TF_Nota_Entrada_Detalhe_Novo::abreCartaFrete() {
    detalhe_entrada::AbreCartaFrete(Q_CartaFrete, gbCartaFrete, nota().fieldByName("SEQUENCIAL_CARTA_FRETE").value());
    // An expense-contract note shows its contract in the letter's place.
    if (contrato_despesa == 1) gbCartaFrete->setVisible(false);
}

bool TF_Nota_Entrada_Detalhe_Novo::ehCTeComTransporte() {
    return nota().fieldByName("CODIGO_MODELO_DOCUMENTO").asString().trimmed() == QLatin1String("57") &&
           tbsTransporte->tabVisible();
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaTransportadoraCTe() {
    db::Query& n = nota();
    auto campo = [&n](const char* c) -> db::Field& { return n.fieldByName(c); };
    if (!ehCTeComTransporte()) return;
    if (campo("CODIGO_FORNECEDOR").value() == v_codigo_fornecedor_old && campo("CODIGO_CLIENTE").value() == v_codigo_cliente_old)
        return;
    const bool inserindo = n.state() == db::State::Insert;
    db::Field& transportadora = campo("SEQUENCIAL_TRANSPORTADORA");
    const bool temTransportadora = !transportadora.asString().trimmed().isEmpty();
    const db::Field& parte =
        campo("CODIGO_CLIENTE").asString().trimmed().isEmpty() ? campo("CODIGO_FORNECEDOR") : campo("CODIGO_CLIENTE");
    if (parte.asInteger() <= 0) {
        if (inserindo && temTransportadora) {
            transportadora.clear();
            campo("RAZAO_SOCIAL").clear();
        }
        return;
    }
    // The carrier is the party's own entity: party codes and entity ids are
    // numbered apart, so the entity the party lookup wrote is the one read.
    db::Query t(DataBaseName());
    t.open(QString::fromUtf8(kSqlTransportadoraEntidade), {{QStringLiteral("ID_ENTIDADE"), campo("ID_ENTIDADE").value()}});
    if (!editando(n)) n.edit();
    if (t.isEmpty()) {
        transportadora.clear();
        edtTransportadoraExit(edtTransportadora);
        return;
    }
    const QVariant achada = t.fieldByName("SEQUENCIAL_TRANSPORTADORA").value();
    if (!temTransportadora || transportadora.asInteger() != t.fieldByName("SEQUENCIAL_TRANSPORTADORA").asInteger()) {
        const bool pergunta = !inserindo && temTransportadora;
        if (!pergunta || ui::Dialogs::messageDlg(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"),
                                                 ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
            transportadora.setValue(achada);
            campo("RAZAO_SOCIAL").setValue(t.fieldByName("RAZAO_SOCIAL").value());
        }
    }
    edtTransportadoraExit(edtTransportadora);
}

} // namespace zelta
