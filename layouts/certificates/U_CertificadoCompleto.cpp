#include "layouts/certificates/U_CertificadoCompleto.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "platform/core/Decimal.h"
#include "platform/ui/DataControls.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

namespace {

constexpr int kLargura = 120;
const QString kObservacao = QStringLiteral("OBSERVACAO_FOLHA");
const QString kMarcaLote = QStringLiteral("marcaLote");
const QString kDiversos = QStringLiteral("diversos");

bool preenchido(const QLineEdit* e) { return !e->text().trimmed().isEmpty(); }

// One print: the working values live here and die with the call.
class Impressao {
public:
    Impressao(TF_CertificadoInspecao& f, const MembroCompleto& m) : f_(f), m_(m), q_(f.Q_Relatorio) {}

    void executa() {
        // The edible test runs on the order the window left the report on.
        const QVariant pedido = q_.fieldByName("SEQUENCIAL_PEDIDO").value();
        const DescricaoLayout& d = TesteComestivel(EscopoComestivel::Pedido, pedido) ? m_.comestivel : m_.naoComestivel;
        MarcacaoLotes lotes(TipoDocumentoCertificado(f_.ZozazoRadioGroup1->ItemIndex()), f_.NumeroDocumento,
                            m_.tagSelect, m_.tagUpdate);
        q_.first();
        cabecalho();
        const QString memo = f_.Memo1->toPlainText().trimmed();
        LinhasLayout rows = LinhasDoConjunto(q_);
        // Memo1 and the row's certificate observation, as one text.
        for (QVariantHash& l : rows)
            l.insert(kObservacao,
                     (memo + u' ' + l.value(QStringLiteral("OBSERVACAO_CERTIFICADO")).toString()).trimmed());
        if (!m_.marcaPorItem && !rows.empty())
            lotes.marcaItem(rows.front().value(QStringLiteral("SEQUENCIAL_PEDIDO")),
                            rows.front().value(QStringLiteral("SEQUENCIAL_PRODUTO")));

        DadosLayout dados;
        dados.linhas.insert(QStringLiteral("itens"), [&rows] { return rows; });
        dados.camposLinha.insert(kFonteCertificado,
                                 [this](const QVariantHash& l, const QString& c) { return valorCampo(l, c); });
        dados.condicoes.insert(kDadosCertificado, [this] {
            const db::Query& v = f_.Q_Verifica_Imprime_Dados;
            return v.active() && !v.eof() &&
                   v.fieldByName("IMPRIME_DADOS_CERTIFICADO").asInteger() == 1;
        });
        dados.ganchosLinha.insert(kMarcaLote, [this, &lotes](const PassoFolha& p) {
            if (m_.marcaPorItem)
                lotes.marcaItem(p.linha.value(QStringLiteral("SEQUENCIAL_PEDIDO")),
                                p.linha.value(QStringLiteral("SEQUENCIAL_PRODUTO")));
        });
        dados.ganchosLinha.insert(kDiversos, [this](const PassoFolha& p) { verificaDiversos(p); });
        ImprimeDescricao(f_.RDprint1, d, dados);
        // The marks of the print stand only once every page went to the job.
        lotes.conclui();
    }

private:
    QString campo(const QString& nome) { return q_.fieldByName(nome).asString(); }

    void cabecalho() {
        auto valor = [&](QLineEdit* e, const char* nome) {
            return preenchido(e) ? e->text() : campo(QString::fromLatin1(nome));
        };
        consignatario_ = valor(f_.edit_consignatario, "CONSIGNATARIO");
        embarcador_ = valor(f_.edit_embarcador, "EMBARCADOR");
        remetente_ = valor(f_.edit_remetente, "REMETENTE");
        data_ = f_.dataEmissao();
        if (!data_.isValid())
            data_ = m_.dataDoRelatorio ? q_.fieldByName("DATA_EMISSAO").asDateTime().date()
                                       : DataHoraServidor().date();
        f_.iniciaImpressao(campo(QStringLiteral("CONSIGNATARIO")), campo(QStringLiteral("DESTINO")));
    }

    void verificaDiversos(const PassoFolha& p) {
        const QString destino = p.atual.value(QStringLiteral("DESTINO")).toString();
        f_.Consignatario_Formulario = consignatario_;
        f_.Destino_Formulario = destino;
        f_.Total_Formulario_Qtde = core::Decimal::fromVariant(p.somas.value(QStringLiteral("QUANTIDADE")));
        f_.Total_Formulario_Peso = core::Decimal::fromVariant(p.somas.value(QStringLiteral("PESO")));
        f_.VerificaDiversosCertificado(
            p.atual.value(QStringLiteral("CONSIGNATARIO")).toString(), destino,
            LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C"));
    }

    // A foot cell's value over the row the run stands on: the one about to
    // print at a page change, the last one at the end.
    QVariant valorCampo(const QVariantHash& l, const QString& c) {
        const auto linha = [&l](const char* nome) { return l.value(QString::fromLatin1(nome)).toString(); };
        const bool transf = f_.CheckBox2->isChecked();
        if (c == u"NOTAS") return f_.edit_notas->text().isEmpty() ? linha("NOTAS") : f_.edit_notas->text();
        if (c == u"SERIE") return f_.edSerie->text();
        if (c == u"GRAUS")
            return f_.edGrau1->text() == QStringLiteral("0") ? QString() : f_.edGrau1->text() + u' ' + f_.edGrau2->text();
        if (c == u"PONTO_EMBARQUE") return transf ? f_.edtPontoEmbarque->text() : linha("PONTO_EMBARQUE");
        if (c == u"REMETENTE") return transf ? f_.edtRemetente->text() : remetente_;
        if (c == u"MARCA") return transf ? f_.edtMarca->text() : linha("MARCA");
        if (c == u"CONSIGNATARIO") {
            if (!f_.edit_consignatario->text().isEmpty())
                return f_.edit_consignatario->text();
            return f_.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario_;
        }
        if (c == u"ORIGEM") {
            if (transf)
                return f_.edtEstabelecimentoOrigem->text();
            const QString origem = linha("ESTABELECIMENTO_ORIGEM");
            if (!origem.isEmpty())
                return origem;
            return QStringLiteral("SIF - ") + (preenchido(f_.EdtSIF) ? f_.EdtSIF->text() : linha("SIF"));
        }
        if (c == u"EMBARCADOR") return transf ? f_.edtEmbarcador->text() : embarcador_;
        if (c == u"PLACA") {
            if (!l.contains(m_.campoPlaca.toUpper()))
                throw Exception(QStringLiteral("Campo não encontrado no relatório: %1").arg(m_.campoPlaca));
            return QStringLiteral("ROD: ") + l.value(m_.campoPlaca.toUpper()).toString();
        }
        if (c == u"DESTINO") return f_.destino(f_.edit_destino->text(), linha("DESTINO"));
        if (c == u"HORA_LACRE")
            return f_.temHoraLacre() ? f_.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss")) : QString();
        if (c == u"VIAS") return f_.edVias->value() > 0 ? Picture(QStringLiteral("00"), f_.edVias->value()) : QString();
        if (c == u"CIDADE") return AlinhaDireita(f_.Q_Empresa.fieldByName("CIDADE").asString(), 30);
        if (c == u"DIA") return data_.toString(QStringLiteral("dd"));
        if (c == u"MES") return MesExtenso(data_.month());
        if (c == u"ANO") return data_.toString(QStringLiteral("yyyy"));
        if (!l.contains(c)) throw Exception(QStringLiteral("Campo não encontrado no relatório: %1").arg(c));
        return l.value(c);
    }

    TF_CertificadoInspecao& f_;
    const MembroCompleto& m_;
    db::DataSet& q_;
    QString consignatario_, embarcador_, remetente_;
    QDate data_;
};

} // namespace

Posicao CelulaRodape(int linha, int coluna, const char* campo, const QString& quando) {
    return {linha, coluna, QString::fromLatin1(campo), {}, print::comp17, quando};
}

DescricaoLayout DescricaoCompleta(MembroCompleto& membro, int F, int P, std::array<int, 4> colunasItem,
                                  std::vector<Posicao> rodape) {
    // The sheet's own totals, at the weight and quantity cells of the first foot row.
    std::vector<Posicao> somas;
    for (auto it = rodape.begin(); it != rodape.end();) {
        if (it->conteudo == u"PESO_FOLHA") {
            somas.push_back({it->linha,
                             it->coluna,
                             QStringLiteral("PESO"),
                             {mascara("#,##0.000"), alinhaDireita(15)},
                             print::comp17,
                             it->quando});
            it = rodape.erase(it);
        } else if (it->conteudo == u"QUANTIDADE_FOLHA") {
            somas.push_back({it->linha,
                             it->coluna,
                             QStringLiteral("QUANTIDADE"),
                             {mascara("#,##0.00"), alinhaDireita(10)},
                             print::comp17,
                             it->quando});
            it = rodape.erase(it);
        } else {
            ++it;
        }
    }
    membro.tabelas.push_back({
        {0, colunasItem[0], QStringLiteral("DESCRICAO"), {}, print::comp17, {}, true},
        {0, colunasItem[1], QStringLiteral("PESO"), {mascara("#,##0.000"), alinhaDireita(15)}, print::comp17, {}, true},
        {0,
         colunasItem[2],
         QStringLiteral("QUANTIDADE"),
         {mascara("#,##0.00"), alinhaDireita(10)},
         print::comp17,
         {},
         true},
        {0, colunasItem[3], QStringLiteral("NATUREZA_VOLUME"), {}, print::comp17, {}, true},
    });
    const std::span<const Posicao> item = membro.tabelas.back();
    membro.tabelas.push_back(std::move(rodape));
    const std::span<const Posicao> celulas = membro.tabelas.back();
    membro.tabelas.push_back(std::move(somas));
    const std::span<const Posicao> totais = membro.tabelas.back();

    DescricaoLayout d;
    d.pagina = PaginaLayout{51, 156, print::Seis, print::S17cpp, {}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.tipos = {{{}, item}};
    FolhaLayout folha;
    folha.primeiraLinha = F;
    folha.linhas = P;
    folha.somas = {QStringLiteral("PESO"), QStringLiteral("QUANTIDADE")};
    folha.coluna = colunasItem[0];
    folha.fontes = print::comp17;
    folha.risco = QString(kLargura, u'x');
    folha.colunaObservacao = kObservacao;
    folha.larguraObservacao = kLargura;
    folha.maximoObservacao = 8;
    folha.rodapes = {{kFonteCertificado, celulas}, {kFonteFolha, totais}};
    folha.antesLinha = kMarcaLote;
    folha.depoisLinha = kDiversos;
    banda.folha = folha;
    d.banda = banda;
    return d;
}

int LinhasObservacao(qsizetype comprimento) {
    if (comprimento <= 0)
        return 0;
    return static_cast<int>(std::min<qsizetype>(8, (comprimento + kLargura - 1) / kLargura));
}

void ImprimeCertificadoCompleto(TF_CertificadoInspecao& f, const MembroCompleto& membro) {
    Impressao(f, membro).executa();
}

} // namespace zelta::layouts
