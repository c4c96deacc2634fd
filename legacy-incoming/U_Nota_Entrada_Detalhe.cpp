// The earlier incoming-invoice detail window: the header edits the list's
// save rules read, and the state fields they depend on.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "integration/rest/Webhooks.API.Conn.h"
#include "integration/rest/Webhooks.API.Reclassificacao.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"

#include <QGridLayout>

namespace zelta {

namespace {

ui::DBEdit* novoEdit(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* e = new ui::DBEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    return e;
}

ui::DBDateEdit* novaData(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo) {
    auto* e = new ui::DBDateEdit(QString::fromLatin1(nome), pai);
    e->setDataSource(fonte);
    e->setDataField(QString::fromLatin1(campo));
    return e;
}

void trava(QWidget* campo, ui::SpeedButton* botao, bool editavel) {
    campo->setEnabled(editavel);
    PintaCampo(campo, editavel);
    if (botao) botao->setEnabled(editavel);
}

} // namespace

TF_Nota_Entrada_Detalhe::TF_Nota_Entrada_Detalhe(TF_Nota_Entrada* lista)
    : TF_DetailGrid2(lista), Q_NumeroNFe(DataBaseName(), QStringLiteral("Q_NumeroNFe")),
      Q_ContaContabil(DataBaseName(), QStringLiteral("Q_ContaContabil")),
      qryOrdCompAnimais(DataBaseName(), QStringLiteral("qryOrdCompAnimais")), lista_(lista) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe"));
    setCaption(QStringLiteral("Nota Entrada"));
    db::DataSource* fonte = &lista_->DS_Nota_Entrada;
    Q_NumeroNFe.sql().setText(
        QStringLiteral("SELECT /*PRG #1754*/ ZELTA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,:TIPO_NOTA) NUMERO_NOTA FROM DUAL"));
    Q_ContaContabil.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ C.CONTA, NVL(C.POSSUI_OBJETO_CUSTO, 0) POSSUI_OBJETO_CUSTO, "
        "NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO FROM ZELTA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA"));
    qryOrdCompAnimais.sql().setText(QStringLiteral(
        "SELECT /*PRG #1754*/ ID_ORDEM_COMPRA_ANIMAL FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
        ":SEQUENCIAL_NOTA_ENTRADA AND ID_ORDEM_COMPRA_ANIMAL IS NOT NULL"));

    PageControl1 = new ui::PageControl(QStringLiteral("PageControl1"), this);
    TabSheetDados = PageControl1->addPage(QStringLiteral("TabSheetDados"), QStringLiteral("Dados"));
    auto* grade = new QGridLayout(TabSheetDados);
    DBEdit5 = novoEdit(TabSheetDados, "DBEdit5", fonte, "CODIGO_EMPRESA");
    b_empresa = new ui::SpeedButton(QStringLiteral("b_empresa"), QStringLiteral("..."), TabSheetDados);
    DBEdit28 = novoEdit(TabSheetDados, "DBEdit28", fonte, "SEQUENCIAL_CATEGORIA_ENTRADA");
    b_categoria = new ui::SpeedButton(QStringLiteral("b_categoria"), QStringLiteral("..."), TabSheetDados);
    Label1 = new QLabel(QStringLiteral("Fornecedor"), TabSheetDados);
    Label1->setObjectName(QStringLiteral("Label1"));
    DBEdit1 = novoEdit(TabSheetDados, "DBEdit1", fonte, "CODIGO_FORNECEDOR");
    DBDateEdit1 = novaData(TabSheetDados, "DBDateEdit1", fonte, "DATA_ENTRADA");
    DBDateEdit2 = novaData(TabSheetDados, "DBDateEdit2", fonte, "DATA_EMISSAO");
    DBEdtModeloDocumento = novoEdit(TabSheetDados, "DBEdtModeloDocumento", fonte, "CODIGO_MODELO_DOCUMENTO");
    DBEdit2 = novoEdit(TabSheetDados, "DBEdit2", fonte, "ESPECIE");
    DBEdit3 = novoEdit(TabSheetDados, "DBEdit3", fonte, "SERIE");
    DBEdit4 = novoEdit(TabSheetDados, "DBEdit4", fonte, "NOTA_ENTRADA");
    DBEdit_ChaveAcessoNFe = novoEdit(TabSheetDados, "DBEdit_ChaveAcessoNFe", fonte, "CHAVE_ACESSO_NFE");
    DBEdit10 = novoEdit(TabSheetDados, "DBEdit10", fonte, "VALOR_TOTAL");
    const struct {
        const char* rotulo;
        QWidget* campo;
        QWidget* botao;
    } linhas[] = {{"Empresa", DBEdit5, b_empresa},          {"Categoria", DBEdit28, b_categoria},
                  {nullptr, DBEdit1, nullptr},              {"Data Entrada", DBDateEdit1, nullptr},
                  {"Data Emissão", DBDateEdit2, nullptr},   {"Modelo", DBEdtModeloDocumento, nullptr},
                  {"Espécie", DBEdit2, nullptr},            {"Série", DBEdit3, nullptr},
                  {"Nota", DBEdit4, nullptr},               {"Chave de Acesso", DBEdit_ChaveAcessoNFe, nullptr},
                  {"Valor Total", DBEdit10, nullptr}};
    int linha = 0;
    for (const auto& l : linhas) {
        grade->addWidget(l.rotulo ? new QLabel(QString::fromUtf8(l.rotulo), TabSheetDados) : static_cast<QWidget*>(Label1), linha, 0);
        grade->addWidget(l.campo, linha, 1);
        if (l.botao) grade->addWidget(l.botao, linha, 2);
        ++linha;
    }
    grade->setColumnStretch(3, 1);
    grade->setRowStretch(linha, 1);
    ClientLayout()->addWidget(PageControl1, 1);

    // Closing and reopening come with their own work; until then the button says so.
    b_conferir_nota = AdicionaBotao(QStringLiteral("b_conferir_nota"), QStringLiteral("&Fechar Nota"));
    b_conferir_nota->setEnabled(false);
    b_empresa->setEnabled(false);
    b_categoria->setEnabled(false);
    FirstTabField = DBEdit28;
    resize(900, 520);
    fireCreate();
    OnCommit = [this](bool exclusao) { OnCommitNotaEntrada(exclusao); };
}

TF_Nota_Entrada_Detalhe::~TF_Nota_Entrada_Detalhe() = default;

void TF_Nota_Entrada_Detalhe::PreparaNovo() {
    trava(DBEdit5, b_empresa, true);
    for (QWidget* w : {static_cast<QWidget*>(DBDateEdit1), static_cast<QWidget*>(DBDateEdit2)}) trava(w, nullptr, true);
    b_empresa->setEnabled(false);   // the company search comes with the header's lookups
}

void TF_Nota_Entrada_Detalhe::PreparaAlteracao() {
    trava(DBEdit5, b_empresa, false);
    trava(DBDateEdit1, nullptr, false);
}

void TF_Nota_Entrada_Detalhe::HabilitaFornecedorOuCliente(int devolucao) {
    Label1->setText(devolucao == 1 ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"));
    DBEdit1->setDataField(devolucao == 1 ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_FORNECEDOR"));
}

void TF_Nota_Entrada_Detalhe::TravaCategoria() { trava(DBEdit28, b_categoria, false); }

void TF_Nota_Entrada_Detalhe::TravaEmpresa() { trava(DBEdit5, b_empresa, false); }

QString TF_Nota_Entrada_Detalhe::retornaSituacaoNfe(double nota) {
    const QString situacao =
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NF.SITUACAO FROM ZELTA_NFE.NOTA_FISCAL NF, "
                                         "ZELTA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                         "AND NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL"),
                          {{QStringLiteral("NOTA"), nota}}, QString())
            .toString();
    return situacao.isEmpty() ? QStringLiteral("D") : situacao;
}

QVariant TF_Nota_Entrada_Detalhe::ProximoNumeroNFe(const QVariant& empresa, const QString& tipo) {
    Q_NumeroNFe.close();
    Q_NumeroNFe.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    Q_NumeroNFe.paramByName(QStringLiteral("TIPO_NOTA")).setAsString(tipo);
    Q_NumeroNFe.open();
    return Q_NumeroNFe.fieldByName(QStringLiteral("NUMERO_NOTA")).value();
}

void TF_Nota_Entrada_Detalhe::verifica_conta_contabil(const QVariant& conta) {
    Q_ContaContabil.close();
    Q_ContaContabil.paramByName(QStringLiteral("CONTA")).setValue(conta);
    Q_ContaContabil.open();
}

bool TF_Nota_Entrada_Detalhe::VerificaItensReclassificacao(double sequencialNotaEntrada) {
    return db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA_COMPOSTO C, "
                                            "ZELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_ITEM_ENTRADA = C.SEQUENCIAL_ITEM_ENTRADA "
                                            "AND I.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                             {{QStringLiteral("NOTA"), sequencialNotaEntrada}}, 0)
               .toInt() > 0;
}

void TF_Nota_Entrada_Detalhe::OnCommitNotaEntrada(bool exclusao) {
    if (exclusao) return;
    if (!RecursoIntegracaoHabilitado(QStringLiteral("QuorvaneWebhooks"), QStringLiteral("Reclassificacao"))) return;
    if ((Tipo_Operacao != QLatin1String("I") && Tipo_Operacao != QLatin1String("D")) || EnviaWebHooks != QLatin1String("S"))
        return;
    const double chave = lista_->Q_Nota_Entrada.fieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).asFloat();
    if (!VerificaItensReclassificacao(chave)) return;
    try {
        TReclassificacao reclassificacao;
        // The call holds the save's transaction (and its locks) open: it must not wait long.
        reclassificacao.setTimeouts(webhookConexaoMs, webhookTotalMs);
        const QString resposta = reclassificacao.Post_Reclassificacao(QString::number(chave, 'f', 0), Tipo_Operacao,
                                                                      QStringLiteral("N"), QStringLiteral("NF"));
        if (resposta != QLatin1String("OK")) throw Exception(resposta);
        EnviaWebHooks = QStringLiteral("N");
    } catch (const std::exception& erro) {
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks ") + ui::exceptionMessage(erro));
    }
}

void TF_Nota_Entrada_Detalhe::B_GravaClick(QObject* sender) {
    AdiaLogIntegracao adiaLog;
    TF_DetailGrid2::B_GravaClick(sender);
    adiaLog.grava();
}

} // namespace zelta
