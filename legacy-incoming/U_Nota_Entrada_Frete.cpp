// The freight-apportionment dialog of an earlier incoming invoice: which
// incoming note a freight note paid the carriage of.
#include "legacy-incoming/U_Nota_Entrada_Frete.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace zelta {

namespace {

// The notes of the company that may carry the freight: live (not cancelled
// nor denied), not the freight note itself and not yet in its apportionment.
const char* const kNotasLivres = R"( FROM ZELTA_MAT.NOTA_ENTRADA N
  JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
 WHERE N.CODIGO_EMPRESA = :EMPRESA AND NVL(N.SITUACAO, 'A') NOT IN ('C', 'R')
   AND N.SEQUENCIAL_NOTA_ENTRADA <> :FRETE
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.FRETE_NOTA_ENTRADA R
                    WHERE R.SEQUENCIAL_NOTA_FRETE = :FRETE AND R.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA))";

bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

[[noreturn]] void recusa(const QString& texto) {
    ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
    throw Abort();
}

} // namespace

TF_Nota_Entrada_Frete::TF_Nota_Entrada_Frete(TF_Nota_Entrada_Detalhe* detalhe)
    : TF_DetailGrid2(detalhe), detalhe_(detalhe) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Frete"));
    setCaption(QStringLiteral("Rateio de Frete"));
    MainTable = &detalhe->Q_Frete_Nota;
    AntesDeGravar = [detalhe] { detalhe->PerguntasAntesDeGravarFrete(); };
    db::DataSource* fonte = &detalhe->DS_Frete_Nota;
    auto* f = new QFormLayout;
    DBEdit1 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit1"), this), fonte, "CODIGO_FORNECEDOR");
    b_fornecedor = new ui::SpeedButton(QStringLiteral("b_fornecedor"), QStringLiteral("..."), this);
    DBText1 = LigaCampo(new ui::DBText(QStringLiteral("DBText1"), this), fonte, "RAZAO_SOCIAL");
    auto* fornecedor = new QHBoxLayout;
    fornecedor->addWidget(DBEdit1);
    fornecedor->addWidget(b_fornecedor);
    fornecedor->addWidget(DBText1, 1);
    f->addRow(QStringLiteral("Fornecedor"), fornecedor);
    DBEdit2 = LigaCampo(new ui::DBEdit(QStringLiteral("DBEdit2"), this), fonte, "NOTA_ENTRADA");
    b_nota = new ui::SpeedButton(QStringLiteral("b_nota"), QStringLiteral("..."), this);
    auto* nota = new QHBoxLayout;
    nota->addWidget(DBEdit2);
    nota->addWidget(b_nota);
    nota->addStretch(1);
    f->addRow(QStringLiteral("Nota Entrada"), nota);
    ClientLayout()->addLayout(f);
    ui::bindClick(b_fornecedor, this, &TF_Nota_Entrada_Frete::b_fornecedorClick);
    ui::bindClick(b_nota, this, &TF_Nota_Entrada_Frete::b_notaClick);
    ui::bindExit(DBEdit1, this, &TF_Nota_Entrada_Frete::DBEdit1Exit);
    for (const auto& par : {std::pair{DBEdit1, b_fornecedor}, std::pair{DBEdit2, b_nota}}) {
        auto* botao = par.second;
        ui::bindKeyDown(par.first, this, [botao](QObject*, int& tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_F3 && botao->isEnabled()) botao->click();
        });
    }
    resize(520, 160);
    fireCreate();
}

void TF_Nota_Entrada_Frete::FormShow(QObject* sender) {
    FirstTabField = DBEdit1;
    TF_DetailGrid2::FormShow(sender);
}

void TF_Nota_Entrada_Frete::b_fornecedorClick(QObject*) {
    DBEdit1->setFocus();
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant codigo = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT /*PRG #1754*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_FORNECEDOR \"Código\", CGC \"CGC\" "
                       "FROM ZELTA_MAT.FORNECEDOR"),
        {}, 2, 1, 1, pgWordSearch, QString());
    db::Query& linha = detalhe_->Q_Frete_Nota;
    if (codigo.isNull() || !editando(linha)) return;
    linha.fieldByName("CODIGO_FORNECEDOR").setValue(codigo);
    DBEdit1Exit(b_fornecedor);
}

void TF_Nota_Entrada_Frete::DBEdit1Exit(QObject*) {
    db::Query& linha = detalhe_->Q_Frete_Nota;
    if (!editando(linha)) return;
    const QVariant codigo = linha.fieldByName("CODIGO_FORNECEDOR").value();
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty()) {
        linha.fieldByName("RAZAO_SOCIAL").clear();
        return;
    }
    const QVariant nome = db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1754*/ RAZAO_SOCIAL FROM ZELTA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO"),
        {{QStringLiteral("CODIGO"), codigo}}, QVariant(), DataBaseName());
    if (nome.isNull()) {
        linha.fieldByName("CODIGO_FORNECEDOR").clear();
        linha.fieldByName("RAZAO_SOCIAL").clear();
        ui::Dialogs::messageDlg(QStringLiteral("Fornecedor não cadastrado!"), ui::mtWarning, ui::mbOK);
        DBEdit1->setFocus();
        return;
    }
    linha.fieldByName("RAZAO_SOCIAL").setValue(nome);
}

void TF_Nota_Entrada_Frete::b_notaClick(QObject*) {
    DBEdit2->setFocus();
    db::Query& linha = detalhe_->Q_Frete_Nota;
    db::Query& cab = detalhe_->Cabecalho();
    QString sql = QStringLiteral("SELECT /*PRG #1754*/ N.NUMERO_NOTA \"Nota Entrada\", N.SERIE \"Série\", N.ESPECIE \"Esp.\", "
                                 "N.DATA_ENTRADA \"Entrada\", F.RAZAO_SOCIAL \"Fornecedor\", N.VALOR_TOTAL \"Valor\", "
                                 "N.SEQUENCIAL_NOTA_ENTRADA \"Chave\"") +
                  QString::fromUtf8(kNotasLivres);
    QList<std::pair<QString, QVariant>> binds{{QStringLiteral("EMPRESA"), cab.fieldByName("CODIGO_EMPRESA").value()},
                                              {QStringLiteral("FRETE"), cab.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}};
    const QVariant fornecedor = linha.fieldByName("CODIGO_FORNECEDOR").value();
    if (!fornecedor.isNull() && !fornecedor.toString().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND N.CODIGO_FORNECEDOR = :FORNECEDOR");
        binds.append({QStringLiteral("FORNECEDOR"), fornecedor});
    }
    if (!F_PesquisaGlobal5) F_PesquisaGlobal5 = new TF_PesquisaGlobal5(nullptr);
    const QVariant chave = F_PesquisaGlobal5->Open(sql, binds, 7, 1, 1, pgWordSearch, QString());
    if (chave.isNull() || !editando(linha)) return;
    db::Query escolhida(DataBaseName());
    escolhida.open(QStringLiteral("SELECT /*PRG #1754*/ NUMERO_NOTA, CODIGO_FORNECEDOR FROM ZELTA_MAT.NOTA_ENTRADA "
                                  "WHERE SEQUENCIAL_NOTA_ENTRADA = :CHAVE"),
                   {{QStringLiteral("CHAVE"), chave}});
    if (escolhida.isEmpty()) return;
    linha.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(chave);
    linha.fieldByName("NOTA_ENTRADA").setValue(escolhida.fieldByName("NUMERO_NOTA").value());
    linha.fieldByName("CODIGO_FORNECEDOR").setValue(escolhida.fieldByName("CODIGO_FORNECEDOR").value());
    DBEdit1Exit(b_nota);
}

void TF_Nota_Entrada_Frete::ResolveNota(db::DataSet& linha) {
    const QVariant fornecedor = linha.fieldByName("CODIGO_FORNECEDOR").value();
    const QVariant numero = linha.fieldByName("NOTA_ENTRADA").value();
    if (fornecedor.isNull() || fornecedor.toString().trimmed().isEmpty()) {
        if (DBEdit1->isVisible()) DBEdit1->setFocus();
        recusa(QStringLiteral("Informe o fornecedor da nota de entrada!"));
    }
    if (numero.isNull() || numero.toString().trimmed().isEmpty()) {
        if (DBEdit2->isVisible()) DBEdit2->setFocus();
        recusa(QStringLiteral("Informe o número da nota de entrada!"));
    }
    db::Query& cab = detalhe_->Cabecalho();
    db::Query n(DataBaseName());
    n.open(QStringLiteral("SELECT /*PRG #1754*/ N.SEQUENCIAL_NOTA_ENTRADA, N.NUMERO_NOTA, N.SERIE, N.ESPECIE, "
                          "N.DATA_ENTRADA, N.VALOR_TOTAL, F.RAZAO_SOCIAL") +
               QString::fromUtf8(kNotasLivres) +
               QStringLiteral(" AND N.CODIGO_FORNECEDOR = :FORNECEDOR AND N.NUMERO_NOTA = :NUMERO "
                              "ORDER BY N.SEQUENCIAL_NOTA_ENTRADA"),
           {{QStringLiteral("EMPRESA"), cab.fieldByName("CODIGO_EMPRESA").value()},
            {QStringLiteral("FRETE"), cab.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()},
            {QStringLiteral("FORNECEDOR"), fornecedor},
            {QStringLiteral("NUMERO"), numero}});
    if (n.isEmpty())
        recusa(QStringLiteral("Nota de entrada não encontrada para este fornecedor, já incluída neste rateio ou "
                              "cancelada!"));
    // Several series of one number: the one the search chose, else the clerk chooses.
    const QVariant escolhida = linha.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value();
    if (n.recordCount() > 1 && (escolhida.isNull() || !n.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), escolhida)))
        recusa(QStringLiteral("Há mais de uma nota com este número para o fornecedor. Escolha a nota pela pesquisa!"));
    linha.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(n.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value());
    for (const char* c : {"SERIE", "ESPECIE", "DATA_ENTRADA", "VALOR_TOTAL", "RAZAO_SOCIAL"})
        if (db::Field* f = linha.findField(QString::fromLatin1(c))) f->setValue(n.fieldByName(c).value());
}

} // namespace zelta
