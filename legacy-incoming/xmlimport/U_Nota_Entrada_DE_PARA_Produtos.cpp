// The mapping forms' shared parse, and the generation-1 form (NF-e 2.00 and
// CT-e 1.04), which here shows what it read.
#include "legacy-incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"

#include "frame/Indisponivel.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "legacy-incoming/xmlimport/U_Dados_XML.h"
#include "platform/core/Exception.h"
#include "platform/net/Xml.h"

#include <QGridLayout>

namespace zelta {

namespace xml = net::xml;

TF_Nota_Entrada_DE_PARA_Base::TF_Nota_Entrada_DE_PARA_Base(TF_Dados_XML* dados)
    : TF_DetailGrid5(dados), dados_(dados) {}

bool TF_Nota_Entrada_DE_PARA_Base::documentoCTe() const { return dados_ && dados_->RGPTIPO->itemIndex() != 0; }

void TF_Nota_Entrada_DE_PARA_Base::ExecutaWS() {
    const bool cte = documentoCTe();
    const DocumentoFornecedor d =
        LeDocumentoFornecedor(XMLDocument1, cte ? QStringLiteral("CTE") : QStringLiteral("NFE"));
    if (d.inf.isNull())
        throw Exception(!cte ? QStringLiteral("O XML informado não é de uma NF-e (nfeProc/NFe/infNFe não encontrado).")
                             : QStringLiteral("O XML informado não é de um CT-e (cteProc/CTe/infCte não encontrado)."));
    doc_ = d.xml;
    inf_ = d.inf;
    const ParticipantesDocumentoFornecedor p = LeParticipantesDocumentoFornecedor(inf_, !cte);
    if (dados_) dados_->setCNPJDestinatario(p.destinatario);
    CNPJEmitente = p.emitente;
    if (cte) {
        const TomadorCTe t = retornaCNPJTomadorCTe(inf_);
        CNPJEmitenteCTe = t.cnpj;
        CNPJTipoCTe = t.tipo;
    }
}

TF_Nota_Entrada_DE_PARA_Base::TomadorCTe TF_Nota_Entrada_DE_PARA_Base::retornaCNPJTomadorCTe(
    const QDomElement& infCte) {
    const QDomElement ide = xml::child(infCte, QStringLiteral("ide"));
    // Layout 3.00 names the taker in toma3, the earlier ones in toma03.
    QString codigo = xml::text(ide, QStringLiteral("toma3/toma"));
    if (codigo.isEmpty()) codigo = xml::text(ide, QStringLiteral("toma03/toma"));
    if (codigo.isEmpty() && !xml::child(ide, QStringLiteral("toma4")).isNull())
        codigo = xml::text(ide, QStringLiteral("toma4/toma"));
    static const struct {
        const char* codigo;
        const char* caminho;
        const char* tipo;
    } tomadores[] = {{"0", "rem/CNPJ", "Remetente"},
                     {"1", "exped/CNPJ", "Expedidor"},
                     {"2", "receb/CNPJ", "Recebedor"},
                     {"3", "dest/CNPJ", "Destinatario"},
                     {"4", "ide/toma4/CNPJ", "Tomador"}};
    for (const auto& t : tomadores)
        if (codigo == QLatin1String(t.codigo))
            return {xml::text(infCte, QString::fromLatin1(t.caminho)), QString::fromLatin1(t.tipo)};
    return {xml::text(infCte, QStringLiteral("rem/CNPJ")), QStringLiteral("Remetente")};
}

// ---- Generation 1 ---------------------------------------------------------------

TF_Nota_Entrada_DE_PARA_Produtos::TF_Nota_Entrada_DE_PARA_Produtos(TF_Dados_XML* dados)
    : TF_Nota_Entrada_DE_PARA_Base(dados) {
    setObjectName(QStringLiteral("F_Nota_Entrada_DE_PARA_Produtos"));
    setCaption(QStringLiteral("Importação de XML CTe 1.04 e NFe 2.00"));
    B_Novo->setVisible(false);
    auto* g = new QGridLayout();
    int linha = 0;
    auto rotulo = [&](const char* titulo, const char* nome) {
        g->addWidget(new QLabel(QString::fromUtf8(titulo), this), linha, 0);
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        g->addWidget(l, linha++, 1);
        return l;
    };
    L_Chave = rotulo("Chave de Acesso", "L_Chave");
    L_Destinatario = rotulo("Destinatário", "L_Destinatario");
    L_Emitente = rotulo("Emitente", "L_Emitente");
    L_Tomador = rotulo("Tomador", "L_Tomador");
    L_Fornecedor = rotulo("Fornecedor", "L_Fornecedor");
    L_Aviso =
        new QLabel(QStringLiteral("Documento de layout anterior (NF-e 2.00 ou CT-e 1.04): somente consulta. "
                                  "A gravação da nota a partir deste layout ainda não está disponível nesta tela."),
                   this);
    L_Aviso->setObjectName(QStringLiteral("L_Aviso"));
    L_Aviso->setWordWrap(true);
    g->addWidget(L_Aviso, linha, 0, 1, 2);
    ClientLayout()->addLayout(g);
    ClientLayout()->addStretch(1);
    resize(620, 260);
    fireCreate();
}

void TF_Nota_Entrada_DE_PARA_Produtos::FormShow(QObject* sender) {
    TF_Nota_Entrada_DE_PARA_Base::FormShow(sender);
    L_Chave->setText(FChaveNFe.isEmpty() ? inf().attribute(QStringLiteral("Id")) : FChaveNFe);
    L_Destinatario->setText(dados() ? dados()->CNPJDestinatario() : QString());
    L_Emitente->setText(CNPJEmitente);
    L_Tomador->setText(documentoCTe() ? CNPJEmitenteCTe + QStringLiteral(" (") + CNPJTipoCTe + u')' : QString());
    L_Fornecedor->setText(codigo_fornecedor != 0 ? QString::number(codigo_fornecedor, 'f', 0) : QString());
}

void TF_Nota_Entrada_DE_PARA_Produtos::B_GravaClick(QObject*) {
    AvisaIndisponivel(
        QStringLiteral("A gravação de notas de entrada a partir de XML NF-e 2.00 ou CT-e 1.04 ainda não está "
                       "disponível nesta tela."));
}

} // namespace zelta
