// The earlier incoming note's link to an expense contract's title (group
// "Contrato Despesas" of the Dados tab): the contract of the supplier with
// something still pending, one of its open titles, and its due date against
// the entry date.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/ui/Dialogs.h"

#include <QGridLayout>

namespace zelta {

namespace {

// A contract's titles still to pay: open, and not linked to another note.
const char* const kPendente =
    "NVL((SELECT SUM(T.VALOR) FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.ID_CONTRATO = C.ID_CONTRATO AND T.DATA_BAIXA IS "
    "NULL "
    "AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_TITULO_PAGAR = "
    "T.SEQUENCIAL_TITULO_PAGAR "
    "AND N.SEQUENCIAL_NOTA_ENTRADA <> NVL(:SEQUENCIAL_NOTA_ENTRADA, -1))), 0)";

const char* const kTitulosAbertos =
    "FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.ID_CONTRATO = :ID_CONTRATO AND T.DATA_BAIXA IS NULL "
    "AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_TITULO_PAGAR = "
    "T.SEQUENCIAL_TITULO_PAGAR "
    "AND N.SEQUENCIAL_NOTA_ENTRADA <> NVL(:SEQUENCIAL_NOTA_ENTRADA, -1))";

[[noreturn]] void recusa(const QString& texto, ui::MsgDlgType tipo = ui::mtWarning) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    zelta::abort();
}

} // namespace

void TF_Nota_Entrada_Detalhe::MontaContrato() {
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    auto* grade = new QGridLayout();
    const auto edit = [&](const char* nome, const char* campoNome) {
        auto* e = new ui::DBEdit(QString::fromLatin1(nome), grbContratoDespesas);
        e->setDataSource(fonte);
        e->setDataField(QString::fromLatin1(campoNome));
        return e;
    };
    const auto texto = [&](const char* nome, const char* campoNome) {
        auto* t = new ui::DBText(QString::fromLatin1(nome), grbContratoDespesas);
        t->setDataSource(fonte);
        t->setDataField(QString::fromLatin1(campoNome));
        return t;
    };
    edtContrato = edit("edtContrato", "ID_CONTRATO");
    btnContrato = new ui::SpeedButton(QStringLiteral("btnContrato"), QStringLiteral("..."), grbContratoDespesas);
    txtContrato = texto("txtContrato", "DESCRICAO_CONTRATO");
    edtParcela = edit("edtParcela", "NUMERO_TITULO");
    btnParcela = new ui::SpeedButton(QStringLiteral("btnParcela"), QStringLiteral("..."), grbContratoDespesas);
    txtValor = texto("txtValor", "VALOR_TITULO");
    edtDataVencimento = new ui::DBDateEdit(QStringLiteral("edtDataVencimento"), grbContratoDespesas);
    edtDataVencimento->setDataSource(fonte);
    edtDataVencimento->setDataField(QStringLiteral("VENCIMENTO_PARCELA"));
    grade->addWidget(new QLabel(QStringLiteral("Contrato"), grbContratoDespesas), 0, 0);
    grade->addWidget(edtContrato, 0, 1);
    grade->addWidget(btnContrato, 0, 2);
    grade->addWidget(txtContrato, 0, 3, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Parcela"), grbContratoDespesas), 1, 0);
    grade->addWidget(edtParcela, 1, 1);
    grade->addWidget(btnParcela, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Valor"), grbContratoDespesas), 1, 3);
    grade->addWidget(txtValor, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("Vencimento"), grbContratoDespesas), 2, 0);
    grade->addWidget(edtDataVencimento, 2, 1);
    grade->setColumnStretch(5, 1);
    static_cast<QVBoxLayout*>(grbContratoDespesas->layout())->addLayout(grade);
    ui::bindClick(btnContrato, this, &TF_Nota_Entrada_Detalhe::btnContratoClick);
    ui::bindClick(btnParcela, this, &TF_Nota_Entrada_Detalhe::btnParcelaClick);
    ui::bindExit(edtContrato, this, &TF_Nota_Entrada_Detalhe::edtContratoExit);
    ui::bindExit(edtParcela, this, &TF_Nota_Entrada_Detalhe::edtParcelaExit);
    ui::bindExit(edtDataVencimento, this, &TF_Nota_Entrada_Detalhe::edtDataVencimentoExit);
    ui::bindKeyDown(edtContrato, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && btnContrato->isEnabled()) btnContrato->click();
    });
    ui::bindKeyDown(edtParcela, this, [this](QObject*, int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_F3 && btnParcela->isEnabled()) btnParcela->click();
    });
}

void TF_Nota_Entrada_Detalhe::LimpaContrato(std::initializer_list<const char*> campos) {
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    for (const char* c : campos) n.fieldByName(c).clear();
}

void TF_Nota_Entrada_Detalhe::btnContratoClick(QObject*) {
    if (edtContrato->isVisible() && edtContrato->isEnabled()) edtContrato->setFocus();
    if (campo("CODIGO_FORNECEDOR").isNull()) {
        LimpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
        recusa(QStringLiteral("É necessário informar o fornecedor!"));
    }
    if (!F_PesquisaGlobal5) return;
    const QString pendente = QString::fromLatin1(kPendente);
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT /*PRG #1754*/ C.ID_CONTRATO \"Contrato\", C.DESCRICAO \"Descrição\", C.ID_TIPO_CONTRATO \"Tipo\", "
            "TC.DESCRICAO \"Descrição Tipo\", TO_CHAR(%1, 'FM999G999G990D90') \"Valor Pendente\" "
            "FROM ZELTA_FIN.CONTRATO C LEFT JOIN ZELTA_FIN.TIPO_CONTRATO TC ON TC.ID_TIPO_CONTRATO = "
            "C.ID_TIPO_CONTRATO "
            "WHERE C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND %1 > 0 ORDER BY C.ID_CONTRATO")
            .arg(pendente),
        {{QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()},
         {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}},
        1, 1, 1, pgWordSearch, QString());
    if (escolhido.isNull()) return;
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("ID_CONTRATO").setValue(escolhido);
    edtContratoExit(btnContrato);
}

void TF_Nota_Entrada_Detalhe::edtContratoExit(QObject*) {
    const QString s = Situacao();
    if (s != QLatin1String("A") && s != QLatin1String("D")) return;
    if (campo("ID_CONTRATO").isNull() || campo("ID_CONTRATO").asString().trimmed().isEmpty()) {
        LimpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA",
                       "SEQUENCIAL_TITULO_PAGAR"});
        return;
    }
    if (campo("CODIGO_FORNECEDOR").isNull()) {
        LimpaContrato({"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
        recusa(QStringLiteral("É necessário informar o fornecedor!"));
    }
    const QVariant descricao = db::Query::scalar(
        QStringLiteral(
            "SELECT /*PRG #1754*/ C.DESCRICAO FROM ZELTA_FIN.CONTRATO C WHERE C.ID_CONTRATO = :ID_CONTRATO AND %1 > 0")
            .arg(QString::fromLatin1(kPendente)),
        {{QStringLiteral("ID_CONTRATO"), campo("ID_CONTRATO").asString()},
         {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").asString()}});
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    // A contract with nothing pending keeps the typed id, without a name.
    n.fieldByName("DESCRICAO_CONTRATO").setValue(descricao);
    if (edtParcela->isVisible() && edtParcela->isEnabled()) edtParcela->setFocus();
}

void TF_Nota_Entrada_Detalhe::btnParcelaClick(QObject*) {
    if (edtParcela->isVisible() && edtParcela->isEnabled()) edtParcela->setFocus();
    if (campo("ID_CONTRATO").isNull()) {
        LimpaContrato({"NUMERO_TITULO"});
        recusa(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"));
    }
    if (!F_PesquisaGlobal5) return;
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral(
            "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", T.NUMERO_TITULO \"Número Título\", "
            "T.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(T.VALOR, 'FM999G999G990D90') \"Valor\" %1 "
            "ORDER BY T.DATA_VENCIMENTO DESC")
            .arg(QString::fromLatin1(kTitulosAbertos)),
        {{QStringLiteral("ID_CONTRATO"), campo("ID_CONTRATO").value()},
         {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()}},
        1, 2, 1, pgWordSearch, QString());
    if (escolhido.isNull()) return;
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(escolhido);
    n.fieldByName("NUMERO_TITULO")
        .setValue(db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NUMERO_TITULO FROM ZELTA_FIN.TITULO_PAGAR "
                                                   "WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                                    {{QStringLiteral("TITULO"), escolhido}}));
    edtParcelaExit(btnParcela);
}

void TF_Nota_Entrada_Detalhe::edtParcelaExit(QObject*) {
    const QString s = Situacao();
    if (s != QLatin1String("A") && s != QLatin1String("D")) return;
    if (campo("NUMERO_TITULO").isNull() || campo("NUMERO_TITULO").asString().trimmed().isEmpty()) {
        LimpaContrato({"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
        return;
    }
    if (campo("ID_CONTRATO").isNull()) {
        LimpaContrato({"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
        recusa(QStringLiteral("É necessário informar o contrato!"));
    }
    const bool porChave = !campo("SEQUENCIAL_TITULO_PAGAR").isNull();
    db::Query titulo(DataBaseName());
    titulo.open(
        QStringLiteral(
            "SELECT /*PRG #1754*/ T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR %1 AND %2 "
            "ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO DESC")
            .arg(QString::fromLatin1(kTitulosAbertos), porChave ? QStringLiteral("T.SEQUENCIAL_TITULO_PAGAR = :CHAVE")
                                                                : QStringLiteral("T.NUMERO_TITULO = :CHAVE")),
        {{QStringLiteral("ID_CONTRATO"), campo("ID_CONTRATO").asString()},
         {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
         {QStringLiteral("CHAVE"),
          porChave ? campo("SEQUENCIAL_TITULO_PAGAR").value() : QVariant(campo("NUMERO_TITULO").asString())}});
    if (titulo.isEmpty()) return;
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    n.fieldByName("SEQUENCIAL_TITULO_PAGAR").setValue(titulo.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    n.fieldByName("VENCIMENTO_PARCELA").setValue(titulo.fieldByName("DATA_VENCIMENTO").value());
    n.fieldByName("NUMERO_TITULO").setValue(titulo.fieldByName("NUMERO_TITULO").value());
    n.fieldByName("VALOR_TITULO").setAsDecimal(titulo.fieldByName("VALOR").asDecimal());
}

void TF_Nota_Entrada_Detalhe::edtDataVencimentoExit(QObject*) {
    if (contrato_despesa != 1) return;
    const db::Field& vencimento = campo("VENCIMENTO_PARCELA");
    const db::Field& entrada = campo("DATA_ENTRADA");
    if (!vencimento.isNull() && !entrada.isNull() && vencimento.asDateTime().date() < entrada.asDateTime().date())
        recusa(QStringLiteral(
                   "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                   "título do contrato!"),
               ui::mtError);
}

} // namespace zelta
